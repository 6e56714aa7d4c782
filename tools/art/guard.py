"""The village guard: modelled, rigged, weighted, painted and animated here.

Run: blender -b --python tools/art/guard.py -- OUT.glb [--preview PNG CLIP:FRAME ...]

A night watchman gone wrong: a barrel of a trunk in a quilted coat on short bowed legs,
a hump between the shoulders, arms that hang to the knees ending in hands as big as
spades, and a small head sunk into the collar under a fur cap with ear flaps. The face
is round and pale, a moon in the lamp's light, with small deep eyes that shine and a
mouth too wide that hangs open.

He is made facing +Y; his root is on the floor between his feet.

Clips (30 fps): Hide (a loop: crouched, his arms over his head, shaking), RunToLamp (a
loop: a waddling run, the arms flung about), Stand (a loop at the lamp: his head darting
about), Hit (0.8 s: struck, he reels and comes back), Caught (2 s: down on his knees, his
hands up, held), Sit (a loop: sat hugging his knees in the basement).
"""
import math
import os
import sys

from mathutils import Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import animkit  # noqa: E402
import paintkit  # noqa: E402
import rigkit  # noqa: E402

MAX_TRIANGLES = 7800
TEXTURE = 512
FPS = 30

BONES = [
    ("Root", None, (0, 0, 0), (0, 0.2, 0), 0),
    ("Hips", "Root", (0, 0, 0.74), (0, 0, 0.88), 0.17),
    ("Spine", "Hips", (0, 0, 0.88), (0, 0.0, 1.08), 0.2),
    ("Chest", "Spine", (0, 0.0, 1.08), (0, 0.04, 1.3), 0.21),
    ("Neck", "Chest", (0, 0.04, 1.3), (0, 0.1, 1.38), 0.07),
    ("Head", "Neck", (0, 0.1, 1.38), (0, 0.12, 1.58), 0),
    ("Jaw", "Head", (0, 0.1, 1.42), (0, 0.19, 1.37), 0),
]
for side, s in (("L", -1), ("R", 1)):
    BONES += [
        ("Shoulder." + side, "Chest", (0.05 * s, 0.02, 1.24), (0.24 * s, 0.02, 1.24), 0.09),
        ("UpperArm." + side, "Shoulder." + side, (0.24 * s, 0.02, 1.24), (0.36 * s, 0.05, 0.92), 0.07),
        ("Forearm." + side, "UpperArm." + side, (0.36 * s, 0.05, 0.92), (0.44 * s, 0.09, 0.62), 0.06),
        ("Hand." + side, "Forearm." + side, (0.44 * s, 0.09, 0.62), (0.48 * s, 0.12, 0.44), 0),
        ("Thigh." + side, "Hips", (0.12 * s, 0, 0.74), (0.16 * s, 0.03, 0.4), 0.09),
        ("Shin." + side, "Thigh." + side, (0.16 * s, 0.03, 0.4), (0.14 * s, -0.01, 0.08), 0.065),
        ("Foot." + side, "Shin." + side, (0.14 * s, -0.01, 0.08), (0.15 * s, 0.18, 0.03), 0.055),
    ]

EYES = [(0.03 * s, 0.195, 1.475) for s in (1, -1)]


def model_body():
    parts = rigkit.flesh(BONES, taper=0.85)
    parts += [
        rigkit.ellipsoid((0, 0.02, 1.1), (0.26, 0.2, 0.25), (0, 0, 0)),       # the barrel
        rigkit.ellipsoid((0, -0.1, 1.27), (0.17, 0.12, 0.12), (-20, 0, 0)),   # the hump
        rigkit.ellipsoid((0, 0.02, 0.8), (0.24, 0.18, 0.1), (0, 0, 0)),       # the coat's skirt
        rigkit.ellipsoid((0, 0.04, 1.33), (0.14, 0.13, 0.06), (0, 0, 0)),     # the collar
    ]
    for s in (1, -1):  # spade hands: a palm and a thumb
        parts.append(rigkit.ellipsoid((0.47 * s, 0.12, 0.5), (0.045, 0.075, 0.11), (10, 0, 8 * s)))
        parts.append(rigkit.limb(Vector((0.45 * s, 0.15, 0.58)), Vector((0.43 * s, 0.22, 0.5)), 0.022, 0.016))
        parts.append(rigkit.ellipsoid((0.15 * s, 0.08, 0.05), (0.07, 0.14, 0.055), (0, 0, 0)))  # boots
    body = rigkit.join(parts, "Guard")
    rigkit.fuse(body, voxel=0.016)
    rigkit.roughen(body, strength=0.014, scale=0.05, seed=13)
    rigkit.decimate(body, 4400)
    return body


def model_head():
    head = rigkit.join([
        rigkit.ellipsoid((0, 0.12, 1.47), (0.085, 0.085, 0.09), (0, 0, 0)),     # a small round skull
        rigkit.ellipsoid((0, 0.16, 1.455), (0.08, 0.05, 0.085), (0, 0, 0)),     # the moon face
        rigkit.ellipsoid((0, 0.205, 1.46), (0.016, 0.02, 0.02), (0, 0, 0)),     # a stub nose
        rigkit.ellipsoid((0.05, 0.18, 1.44), (0.032, 0.025, 0.028), (0, 0, 0)),  # fat cheeks
        rigkit.ellipsoid((-0.05, 0.18, 1.44), (0.032, 0.025, 0.028), (0, 0, 0)),
    ], "GuardHead")
    rigkit.fuse(head, voxel=0.008)
    rigkit.carve(head, [rigkit.ellipsoid((x, 0.21, z), (0.016, 0.022, 0.014), (0, 0, 0)) for x, _, z in EYES] +
                 [rigkit.ellipsoid((0, 0.2, 1.405), (0.05, 0.045, 0.012), (0, 0, 0))])
    rigkit.decimate(head, 1300)
    cap = rigkit.join([
        rigkit.ellipsoid((0, 0.11, 1.54), (0.11, 0.11, 0.07), (0, 0, 0)),
        rigkit.ellipsoid((0, 0.19, 1.53), (0.1, 0.03, 0.035), (-10, 0, 0)),     # the turned-up front
        rigkit.ellipsoid((0.095, 0.12, 1.45), (0.03, 0.06, 0.08), (0, 10, 0)),  # ear flaps
        rigkit.ellipsoid((-0.095, 0.12, 1.45), (0.03, 0.06, 0.08), (0, -10, 0)),
    ], "GuardCap")
    rigkit.fuse(cap, voxel=0.012)
    rigkit.roughen(cap, strength=0.012, scale=0.015, seed=3)
    rigkit.decimate(cap, 700)
    jaw = rigkit.join([rigkit.ellipsoid((0, 0.15, 1.39), (0.068, 0.06, 0.03), (8, 0, 0))], "GuardJaw")
    rigkit.fuse(jaw, voxel=0.008)
    rigkit.decimate(jaw, 260)
    throat = rigkit.join([rigkit.ellipsoid((0, 0.14, 1.405), (0.05, 0.05, 0.025), (0, 0, 0), segments=10)],
                         "GuardThroat")
    return head, cap, jaw, throat


def model_eyes():
    return rigkit.join([rigkit.ellipsoid(e, (0.01, 0.008, 0.009), (0, 0, 0), segments=10) for e in EYES], "Eyes")


def painter(bone, co, n, part):
    if part == "cap":
        return (0.09, 0.06, 0.035)
    if part == "throat":
        return (0.04, 0.0, 0.0)
    top = bone.split(".")[0]
    if part in ("head", "jaw"):
        for x, _, z in EYES:
            if (Vector((x, 0.205, z)) - co).length < 0.022:
                return (0.01, 0.008, 0.008)
        if abs(co.x) < 0.05 and 1.395 < co.z < 1.418 and co.y > 0.15:
            return (0.07, 0.01, 0.01)
        if co.y > 0.17 and 1.43 < co.z < 1.45 and abs(co.x) > 0.035:
            return (0.55, 0.3, 0.28)      # cheeks red with cold
        return (0.66, 0.6, 0.54)
    if top == "Hand" or (top == "Forearm" and co.z < 0.64):
        return (0.5, 0.4, 0.36)
    if top == "Foot" or (top == "Shin" and co.z < 0.2):
        return (0.015, 0.013, 0.012)
    if top in ("Thigh", "Shin") and co.z < 0.66:
        return (0.04, 0.04, 0.045)
    if 0.84 < co.z < 0.9 and top in ("Hips", "Spine"):
        return (0.02, 0.015, 0.01)        # the belt
    quilt = 0.8 + 0.2 * (math.floor(co.z * 14) % 2)
    return (0.095 * quilt, 0.07 * quilt, 0.045 * quilt)   # the quilted coat


def paint(body, rig, parts):
    paintkit.paint_regions(body, rig, painter, parts=parts)
    return paintkit.bake_variants(body, TEXTURE, [("GuardSkin", paintkit.grime_nodes(scale=1.3, grime=0.5),
                                                   dict(roughness=0.8))])


# Clips --------------------------------------------------------------------------------

ARMS = {"UpperArm.L": (6, -16, 0), "Forearm.L": (12, 0, 0), "Hand.L": (6, 0, 0), "Thigh.L": (0, 0, 4),
        "Shin.L": (-4, 0, 0)}


def pose(extra=None, **_):
    base = animkit.sides(ARMS, {"Spine": (-6, 0, 0), "Chest": (-8, 0, 0), "Neck": (10, 0, 0), "Head": (4, 0, 0)})
    base.update(extra or {})
    return base


def hide():
    cower = animkit.sides({"Thigh.L": (100, 0, -10), "Shin.L": (-140, 0, 0), "Foot.L": (45, 0, 0),
                           "UpperArm.L": (125, 35, 0), "Forearm.L": (110, 0, -30), "Hand.L": (20, 0, 0)},
                          {"Spine": (-35, 0, 0), "Chest": (-30, 0, 0), "Neck": (-20, 0, 0), "Head": (-25, 0, 0)})

    def at(ph):
        k = math.sin(ph * 6)  # a fast shiver
        p = dict(cower)
        p["Chest"] = (-30 + 2 * k, 0, 0)
        p["Head"] = (-25, 0, 4 * math.sin(ph * 9))
        return p, {"Hips": (0, -0.05, -0.4 + 0.005 * k)}
    return animkit.cycle(12, 60, at)


def run():
    def at(ph):
        sw = math.sin(ph)
        lift = lambda p: max(0.0, math.sin(p))  # noqa: E731
        p = pose({"Hips": (0, 8 * sw, 10 * sw), "Spine": (-14, -4 * sw, -6 * sw), "Chest": (-10, 0, -8 * sw),
                  "Neck": (18, 0, 0), "Head": (6, 0, 14 * sw),
                  "Thigh.L": (40 * sw, 0, 8), "Thigh.R": (-40 * sw, 0, -8),
                  "Shin.L": (-75 * lift(ph + 1.3) - 8, 0, 0), "Shin.R": (-75 * lift(ph + 1.3 + math.pi) - 8, 0, 0),
                  "Foot.L": (-15 * sw, 0, 0), "Foot.R": (15 * sw, 0, 0),
                  "UpperArm.L": (-50 * sw, -40 + 20 * sw, 0), "UpperArm.R": (50 * sw, 40 + 20 * sw, 0),
                  "Forearm.L": (45 + 20 * sw, 0, 0), "Forearm.R": (45 - 20 * sw, 0, 0)})
        return p, (0, 0, 0.07 * abs(math.cos(ph)))
    return animkit.cycle(8, 20, at)


def stand():
    keys = []
    # The head darts from one side to the other and holds, as if he heard something.
    for frame, turn, tilt in ((1, 0, 0), (20, 0, 0), (23, 55, 8), (50, 55, 8), (53, -40, -6), (80, -40, -6),
                              (84, 15, 20), (105, 15, 20), (121, 0, 0)):
        keys.append((frame, pose({"Neck": (10, 0, turn * 0.3), "Head": (4, tilt, turn * 0.7),
                                  "Chest": (-8, 0, turn * 0.15), "Forearm.L": (30, 0, 0), "Forearm.R": (30, 0, 0),
                                  "UpperArm.L": (20, -16, 0), "UpperArm.R": (20, 16, 0)}), None))
    return keys


def hit():
    reel = pose({"Spine": (10, 0, -10), "Chest": (14, 8, -20), "Neck": (20, 10, 0), "Head": (30, 20, -35),
                 "UpperArm.L": (40, -70, 0), "UpperArm.R": (-20, 60, 0), "Jaw": (-30, 0, 0),
                 "Thigh.L": (25, 0, 0), "Shin.L": (-30, 0, 0)})
    stagger = pose({"Spine": (-20, 0, 8), "Chest": (-14, 0, 10), "Head": (-10, -10, 15), "Jaw": (-15, 0, 0),
                    "Thigh.R": (30, 0, 0), "Shin.R": (-40, 0, 0)})
    return [(1, pose(), (0, 0, 0)), (4, reel, (0, -0.12, 0)), (12, stagger, (0, -0.2, -0.05)),
            (25, pose(), (0, -0.2, 0))]


def caught():
    kneel = animkit.sides({"Thigh.L": (8, 0, -8), "Shin.L": (-95, 0, 0), "Foot.L": (-40, 0, 0),
                           "UpperArm.L": (160, -30, 0), "Forearm.L": (30, 0, 0), "Hand.L": (-20, 0, 0)},
                          {"Spine": (4, 0, 0), "Chest": (6, 0, 0), "Neck": (0, 0, 0), "Head": (20, 0, 0),
                           "Jaw": (-28, 0, 0)})
    slump = dict(kneel, Head=(-30, 0, 15), Chest=(-25, 0, 0), Jaw=(-10, 0, 0))
    down = {"Hips": (0, 0.0, -0.33)}  # on his knees: the thighs upright, the shins flat behind
    return [(1, pose(), {"Hips": (0, 0, 0)}), (10, animkit.blend(pose(), kneel, 0.6), {"Hips": (0, 0.0, -0.22)}),
            (16, kneel, down), (40, kneel, down), (52, slump, down), (61, slump, down)]


def sit():
    def at(ph):
        rock = math.sin(ph)
        p = animkit.sides({"Thigh.L": (120, 0, -6), "Shin.L": (-140, 0, 0), "Foot.L": (30, 0, 0),
                           "UpperArm.L": (60, -10, -10), "Forearm.L": (60, 0, -65)},
                          {"Spine": (-22 - 6 * rock, 0, 0), "Chest": (-18, 0, 0), "Neck": (-10, 0, 0),
                           "Head": (-15 + 5 * rock, 0, 0)})
        return p, {"Hips": (0, -0.12, -0.6)}
    return animkit.cycle(6, 60, at)


def main():
    out = rigkit.output_path("guard.glb")
    rigkit.clear_scene(FPS)
    rig = rigkit.armature("Guard_Rig", BONES)
    body = model_body()
    pieces = model_head()
    names = ("head", "cap", "jaw", "throat")
    parts = dict(zip(names, rigkit.merge(body, list(pieces))))
    paint(body, rig, parts)
    eyes = model_eyes()
    rigkit.emissive_material(eyes, "Eyes", (1.0, 0.8, 0.45), strength=5.0, glossy=True)
    rigkit.bind(body, rig, automatic=True)
    for name in names:
        rigkit.rigid(body, parts[name], "Jaw" if name == "jaw" else "Head")
    rigkit.bind_rigid(eyes, rig, "Head")
    animkit.make_clips(rig, {"Hide": hide(), "RunToLamp": run(), "Stand": stand(), "Hit": hit(),
                             "Caught": caught(), "Sit": sit()})
    rigkit.check_budget([body, eyes], rig, MAX_TRIANGLES, 60)
    request = paintkit.preview_request()
    if request:
        paintkit.render_preview(rig, request, target=(0, 0, 0.85), distance=3.2)
    rigkit.face_gltf_front(rig)
    rigkit.export_glb(out, rig)


main()
