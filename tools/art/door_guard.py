"""The guard behind the door of the rooms night: modelled, rigged, painted and animated here.

Run: blender -b --python tools/art/door_guard.py -- OUT.glb [--preview PNG CLIP:FRAME ...]

A lanky watchman, 1.95 m and stooped, his head thrust forward on a neck that leaves the
shoulders too low; a long black raincoat to the thighs, thin legs, big boots, a baton in
his right hand, a peaked cap pulled down so that his eyes shine out of its shadow. Under
it the face is all grin: a mouth carved from ear to ear, full of teeth.

He is made facing +Y; his root is on the floor between his feet.

Clips (30 fps): Idle (a 4 s loop: swaying, the baton tapping his palm), Run (a 0.8 s loop:
a loping run, the baton swinging), StandAtDoor (a 3 s loop: filling the doorway, the head
cocked to one side and then the other, grinning), Hit (1 s: struck full in the face, he
reels back and comes up again), Lunge (1.5 s: out of the doorway at the camera in 0.4 s,
then the grin held close, the head shaking).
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
    ("Hips", "Root", (0, 0, 1.02), (0, 0, 1.14), 0.12),
    ("Spine", "Hips", (0, 0, 1.14), (0, -0.01, 1.34), 0.11),
    ("Chest", "Spine", (0, -0.01, 1.34), (0, 0.02, 1.54), 0.13),
    ("Neck", "Chest", (0, 0.02, 1.54), (0, 0.14, 1.66), 0.06),
    ("Head", "Neck", (0, 0.14, 1.66), (0, 0.16, 1.9), 0),
]
for side, s in (("L", -1), ("R", 1)):
    BONES += [
        ("Shoulder." + side, "Chest", (0.03 * s, 0.0, 1.47), (0.18 * s, 0.0, 1.45), 0.055),
        ("UpperArm." + side, "Shoulder." + side, (0.18 * s, 0.0, 1.45), (0.3 * s, 0.02, 1.12), 0.042),
        ("Forearm." + side, "UpperArm." + side, (0.3 * s, 0.02, 1.12), (0.4 * s, 0.05, 0.82), 0.035),
        ("Hand." + side, "Forearm." + side, (0.4 * s, 0.05, 0.82), (0.44 * s, 0.07, 0.68), 0.032),
        ("Thigh." + side, "Hips", (0.09 * s, 0, 1.01), (0.1 * s, 0.01, 0.54), 0.065),
        ("Shin." + side, "Thigh." + side, (0.1 * s, 0.01, 0.54), (0.1 * s, -0.02, 0.1), 0.042),
        ("Foot." + side, "Shin." + side, (0.1 * s, -0.02, 0.1), (0.11 * s, 0.18, 0.03), 0.045),
    ]
BONES.append(("Baton", "Hand.R", (0.44, 0.07, 0.72), (0.46, 0.5, 0.74), 0))

EYES = [(0.034 * s, 0.228, 1.765) for s in (1, -1)]


def model_body():
    parts = rigkit.flesh(BONES, taper=0.8)
    parts += [
        rigkit.ellipsoid((0, 0.0, 1.42), (0.16, 0.11, 0.15), (0, 0, 0)),     # chest under the coat
        rigkit.ellipsoid((0, -0.06, 1.5), (0.13, 0.09, 0.08), (0, 0, 0)),    # the stoop
    ]
    for i in range(6):  # the raincoat, flaring down to the thighs
        t = i / 5
        r = 0.14 + 0.08 * t
        parts.append(rigkit.ellipsoid((0, -0.01, 1.2 - 0.46 * t), (r, r * 0.8, 0.21), (0, 0, 0)))
    for s in (1, -1):
        parts.append(rigkit.ellipsoid((0.105 * s, 0.07, 0.055), (0.055, 0.13, 0.055), (0, 0, 0)))  # boots
        parts.append(rigkit.ellipsoid((0.43 * s, 0.07, 0.72), (0.028, 0.045, 0.07), (0, 0, 8 * s)))  # hands
    body = rigkit.join(parts, "DoorGuard")
    rigkit.fuse(body, voxel=0.014)
    rigkit.roughen(body, strength=0.008, scale=0.07, seed=17)
    rigkit.decimate(body, 4300)
    return body


def model_head():
    head = rigkit.join([
        rigkit.ellipsoid((0, 0.13, 1.77), (0.085, 0.1, 0.11), (0, 0, 0)),       # skull
        rigkit.ellipsoid((0, 0.18, 1.72), (0.08, 0.06, 0.085), (0, 0, 0)),      # the broad lower face
        rigkit.ellipsoid((0, 0.245, 1.745), (0.01, 0.025, 0.022), (-10, 0, 0)),  # a sharp nose
        rigkit.ellipsoid((0, 0.11, 1.66), (0.045, 0.05, 0.075), (-30, 0, 0)),   # the neck's top, in the collar
    ], "DoorGuardHead")
    rigkit.fuse(head, voxel=0.0075)
    grin = [rigkit.ellipsoid((math.sin(math.radians(a)) * 0.07, 0.15 + math.cos(math.radians(a)) * 0.09,
                              1.698 + (abs(a) / 70) ** 2 * 0.03), (0.016, 0.03, 0.01), (0, 0, -a))
            for a in range(-70, 71, 14)]
    rigkit.carve(head, [rigkit.ellipsoid((x, 0.245, z), (0.022, 0.03, 0.016), (0, 0, 0)) for x, _, z in EYES] + grin)
    rigkit.decimate(head, 1600)
    cap = rigkit.join([
        rigkit.ellipsoid((0, 0.12, 1.85), (0.1, 0.115, 0.055), (0, 0, 0)),
        rigkit.ellipsoid((0, 0.11, 1.895), (0.115, 0.13, 0.03), (0, 0, 0)),       # the flat top
        rigkit.ellipsoid((0, 0.25, 1.83), (0.085, 0.06, 0.008), (-8, 0, 0)),      # the peak, low
    ], "DoorGuardCap")
    rigkit.fuse(cap, voxel=0.009)
    rigkit.decimate(cap, 500)
    throat = rigkit.join([rigkit.ellipsoid((0, 0.16, 1.705), (0.06, 0.06, 0.03), (0, 0, 0), segments=10)],
                         "DoorGuardThroat")
    teeth = []
    for a in range(-60, 61, 8):
        r = math.radians(a)
        at = Vector((math.sin(r) * 0.066, 0.15 + math.cos(r) * 0.082, 1.7 + (abs(a) / 70) ** 2 * 0.03))
        teeth.append((at + Vector((0, 0, 0.009)), at - Vector((0, 0, 0.003)), 0.0045))
        teeth.append((at - Vector((0, 0, 0.009)), at + Vector((0, 0, 0.003)), 0.0045))
    teeth = rigkit.spikes(teeth, "DoorGuardTeeth")
    baton = rigkit.join([rigkit.limb(Vector((0.44, 0.0, 0.72)), Vector((0.46, 0.5, 0.74)), 0.018, 0.016)],
                        "Baton")
    rigkit.decimate(baton, 120)
    return head, cap, throat, teeth, baton


def model_eyes():
    return rigkit.join([rigkit.ellipsoid(e, (0.011, 0.008, 0.008), (0, 0, 0), segments=10) for e in EYES], "Eyes")


def painter(bone, co, n, part):
    if part == "cap":
        return (0.012, 0.014, 0.02) if co.z > 1.83 or co.y < 0.22 else (0.004, 0.004, 0.005)
    if part == "throat":
        return (0.03, 0.0, 0.0)
    if part == "teeth":
        return (0.55, 0.52, 0.4)
    if part == "baton":
        return (0.02, 0.02, 0.02)
    top = bone.split(".")[0]
    if part == "head":
        for x, _, z in EYES:
            if (Vector((x, 0.24, z)) - co).length < 0.026:
                return (0.01, 0.005, 0.005)
        if co.y > 0.12 and 1.68 < co.z < 1.74 and co.y > 0.15 + (0.09 - abs(co.x)) * 0.5:
            if abs(co.z - (1.698 + (abs(co.x) / 0.07) ** 2 * 0.03)) < 0.014:
                return (0.06, 0.0, 0.0)   # the grin's lips, raw
        return (0.58, 0.55, 0.5)
    if top == "Hand" or (top == "Forearm" and co.z < 0.78):
        return (0.5, 0.44, 0.4)
    if top == "Neck" and co.z > 1.56:
        return (0.5, 0.47, 0.43)
    if top == "Foot" or (top == "Shin" and co.z < 0.2):
        return (0.012, 0.011, 0.01)
    if top in ("Shin", "Thigh") and co.z < 0.72:
        return (0.05, 0.05, 0.055)
    return (0.02, 0.02, 0.022)            # the raincoat, black and wet


def paint(body, rig, parts):
    paintkit.paint_regions(body, rig, painter, parts=parts)
    return paintkit.bake_variants(body, TEXTURE, [("DoorGuardSkin", paintkit.grime_nodes(scale=1.4, grime=0.4),
                                                   dict(roughness=0.35))])


# Clips --------------------------------------------------------------------------------

BASE = animkit.sides({"UpperArm.L": (4, -18, 0), "Forearm.L": (10, 0, 0)},
                     {"Spine": (-4, 0, 0), "Chest": (-8, 0, 0), "Neck": (-5, 0, 0), "Head": (14, 0, 0),
                      "UpperArm.R": (20, 14, 0), "Forearm.R": (60, 0, 0), "Hand.R": (0, 0, 0)})


def idle():
    def at(ph):
        tap = max(0.0, math.sin(ph * 4))  # the baton knocks on his other palm four times a loop
        p = dict(BASE)
        p.update({"UpperArm.L": (25, -6, 0), "Forearm.L": (70, 0, -30), "Forearm.R": (60 + 18 * tap, 0, 20),
                  "UpperArm.R": (20, 10, 0), "Hand.R": (-20 * tap, 0, 0), "Hips": (0, 3 * math.sin(ph), 0),
                  "Head": (14, 4 * math.sin(ph), 0)})
        return p, None
    return animkit.cycle(16, 120, at)


def run():
    def at(ph):
        sw = math.sin(ph)
        lift = lambda p: max(0.0, math.sin(p))  # noqa: E731
        p = dict(BASE)
        p.update({"Hips": (0, 0, 8 * sw), "Spine": (-18, 0, -5 * sw), "Chest": (-8, 0, -8 * sw), "Neck": (-10, 0, 0),
                  "Head": (30, 0, 6 * sw),
                  "Thigh.L": (50 * sw, 0, 0), "Thigh.R": (-50 * sw, 0, 0),
                  "Shin.L": (-90 * lift(ph + 1.2) - 8, 0, 0), "Shin.R": (-90 * lift(ph + 1.2 + math.pi) - 8, 0, 0),
                  "Foot.L": (-15 * sw, 0, 0), "Foot.R": (15 * sw, 0, 0),
                  "UpperArm.L": (-45 * sw, -18, 0), "UpperArm.R": (45 * sw + 10, 18, 0),
                  "Forearm.L": (55, 0, 0), "Forearm.R": (50, 0, 0)})
        return p, (0, 0, 0.06 * abs(math.cos(ph)))
    return animkit.cycle(8, 24, at)


def stand_at_door():
    keys = []
    for frame, cock, lean in ((1, 0, 0), (20, 28, 1), (40, 28, 1), (46, -20, -1), (70, -20, -1), (91, 0, 0)):
        p = dict(BASE)
        p.update({"Head": (22, cock, cock * 0.3), "Neck": (-12, cock * 0.3, 0), "Chest": (-12, 2 * lean, 0),
                  "UpperArm.R": (10, 14, 0), "Forearm.R": (30, 0, 0),
                  "UpperArm.L": (6, -14, 0), "Forearm.L": (20, 0, 0)})
        keys.append((frame, p, None))
    return keys


def hit():
    reel = dict(BASE, Spine=(12, 0, 0), Chest=(18, 0, 8), Neck=(20, 0, 0), Head=(45, -15, 20),
                **{"UpperArm.L": (70, -60, 0), "UpperArm.R": (60, 60, 0), "Thigh.R": (30, 0, 0),
                   "Shin.R": (-40, 0, 0)})
    hunch = dict(BASE, Spine=(-25, 0, 0), Chest=(-20, 0, 0), Head=(-10, 0, 0),
                 **{"UpperArm.L": (60, -10, 0), "Forearm.L": (90, 0, -30)})
    return [(1, BASE, (0, 0, 0)), (4, reel, (0, -0.25, 0)), (14, hunch, (0, -0.35, -0.05)), (31, BASE, (0, -0.35, 0))]


def lunge():
    """Out of the doorway at the camera: a crouch, a spring of 1.2 m with the baton up and
    the grin thrust forward, then held close, the head shaking."""
    coil = dict(BASE, Spine=(-20, 0, 0), Chest=(-10, 0, 0), Head=(30, 0, 0),
                **{"Thigh.L": (40, 0, 0), "Thigh.R": (40, 0, 0), "Shin.L": (-60, 0, 0), "Shin.R": (-60, 0, 0)})
    spring = dict(BASE, Spine=(-22, 0, 0), Chest=(-12, 0, 0), Neck=(-20, 0, 0), Head=(48, 0, 12),
                  **{"UpperArm.R": (160, 20, 0), "Forearm.R": (40, 0, 0), "UpperArm.L": (90, 0, -20),
                     "Forearm.L": (20, 0, 0), "Hand.L": (-30, 0, 0), "Thigh.R": (30, 0, 0), "Shin.R": (-30, 0, 0)})
    keys = [(1, BASE, (0, 0, 0)), (5, coil, (0, -0.05, -0.12)), (13, spring, (0, 1.1, 0.05)),
            (17, spring, (0, 1.2, 0.0))]
    for i, f in enumerate(range(20, 45, 4)):
        k = 1 if i % 2 else -1
        keys.append((f, dict(spring, Head=(48 + 3 * k, 5 * k, 12 - 6 * k)), (0, 1.2, 0.0)))
    keys.append((46, spring, (0, 1.2, 0.0)))
    return keys


def main():
    out = rigkit.output_path("door_guard.glb")
    rigkit.clear_scene(FPS)
    rig = rigkit.armature("DoorGuard_Rig", BONES)
    body = model_body()
    # Weighted before the head's pieces join it: bone heat fails on the coat when the
    # teeth and the baton are in the same mesh (those are rigid anyway).
    rigkit.bind(body, rig, automatic=True)
    pieces = model_head()
    names = ("head", "cap", "throat", "teeth", "baton")
    parts = dict(zip(names, rigkit.merge(body, list(pieces))))
    paint(body, rig, parts)
    eyes = model_eyes()
    rigkit.emissive_material(eyes, "Eyes", (1.0, 0.45, 0.2), strength=6.0, glossy=True)
    for name in names:
        rigkit.rigid(body, parts[name], "Baton" if name == "baton" else "Head")
    rigkit.bind_rigid(eyes, rig, "Head")
    animkit.make_clips(rig, {"Idle": idle(), "Run": run(), "StandAtDoor": stand_at_door(), "Hit": hit(),
                             "Lunge": lunge()})
    rigkit.check_budget([body, eyes], rig, MAX_TRIANGLES, 60)
    request = paintkit.preview_request()
    if request:
        paintkit.render_preview(rig, request)
    rigkit.face_gltf_front(rig)
    rigkit.export_glb(out, rig)


main()
