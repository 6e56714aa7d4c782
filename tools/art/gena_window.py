"""Gena at the office window: modelled, rigged, weighted, painted and animated here.

Run: blender -b --python tools/art/gena_window.py -- OUT.glb [--preview PNG CLIP:FRAME ...]

Something that climbs up to the glass: a short, bony trunk on a long neck in two joints,
legs too short and arms too long (they reach the knees when she stands), three long
fingers on each hand that spread on the pane, wet black hair hanging in clumps over a
long grey face. The sockets are carved deep round two large eyes that shine; the mouth
is a slit from cheek to cheek with a jaw that drops open on rows of thin teeth.

She is made standing 1.5 m behind the origin's plane of the glass, facing +Y; her root is
where the game places her (the middle of the window's foot, on the floor outside).

Clips (30 fps): Appear (2 s, up from below the sill to the pane, the hands first and the
face last), Stare (4 s loop at the glass: the head leaning slowly over, twitching, the
fingers creeping), Retreat (1 s, she drops away from the glass), Lunge (1.5 s: through
the window at the camera in 0.6 s, then the face held close, the jaw wide, trembling).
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
    ("Hips", "Root", (0, -0.04, 0.78), (0, -0.02, 0.9), 0.1),
    ("Spine", "Hips", (0, -0.02, 0.9), (0, 0.02, 1.1), 0.08),
    ("Chest", "Spine", (0, 0.02, 1.1), (0, 0.05, 1.3), 0.11),
    ("Neck", "Chest", (0, 0.05, 1.3), (0, 0.1, 1.48), 0.032),
    ("Neck2", "Neck", (0, 0.1, 1.48), (0, 0.16, 1.63), 0.03),
    ("Head", "Neck2", (0, 0.16, 1.63), (0, 0.18, 1.88), 0),
    ("Jaw", "Head", (0, 0.17, 1.69), (0, 0.27, 1.645), 0),
]
for side, s in (("L", -1), ("R", 1)):
    BONES += [
        ("Shoulder." + side, "Chest", (0.03 * s, 0.04, 1.28), (0.15 * s, 0.04, 1.3), 0.045),
        ("UpperArm." + side, "Shoulder." + side, (0.15 * s, 0.04, 1.3), (0.32 * s, 0.06, 0.98), 0.032),
        ("Forearm." + side, "UpperArm." + side, (0.32 * s, 0.06, 0.98), (0.47 * s, 0.09, 0.64), 0.026),
        ("Hand." + side, "Forearm." + side, (0.47 * s, 0.09, 0.64), (0.51 * s, 0.1, 0.55), 0.028),
        ("Fingers." + side, "Hand." + side, (0.51 * s, 0.1, 0.55), (0.56 * s, 0.11, 0.33), 0),
        ("Thigh." + side, "Hips", (0.09 * s, -0.04, 0.77), (0.1 * s, -0.02, 0.43), 0.055),
        ("Shin." + side, "Thigh." + side, (0.1 * s, -0.02, 0.43), (0.1 * s, -0.05, 0.07), 0.036),
        ("Foot." + side, "Shin." + side, (0.1 * s, -0.05, 0.07), (0.11 * s, 0.12, 0.02), 0.03),
    ]

EYES = [(0.036 * s, 0.255, 1.765) for s in (1, -1)]


def model_body():
    parts = rigkit.flesh(BONES, taper=0.7)
    parts += [
        rigkit.ellipsoid((0, 0.02, 1.2), (0.12, 0.085, 0.13), (12, 0, 0)),   # ribs
        rigkit.ellipsoid((0, -0.05, 1.24), (0.09, 0.06, 0.08), (0, 0, 0)),   # a hunch
        rigkit.ellipsoid((0, -0.03, 0.8), (0.12, 0.09, 0.08), (0, 0, 0)),    # pelvis, the gown's rag
    ]
    for s in (1, -1):
        for k, spread in enumerate((-14, 0, 14)):  # three long fingers
            a = math.radians(spread)
            base = Vector((0.51 * s, 0.1, 0.56))
            tip = base + Vector((math.sin(a) * 0.06 * s + 0.04 * s, 0.01 * (k - 1), -0.22 + abs(spread) * 0.002))
            parts.append(rigkit.limb(base, tip, 0.011, 0.007))
    body = rigkit.join(parts, "GenaWindow")
    rigkit.fuse(body, voxel=0.011)
    rigkit.roughen(body, strength=0.006, scale=0.05, seed=41)
    rigkit.decimate(body, 3900)
    return body


def model_head():
    head = rigkit.join([
        rigkit.ellipsoid((0, 0.17, 1.79), (0.082, 0.1, 0.112), (-15, 0, 0)),     # cranium
        rigkit.ellipsoid((0, 0.215, 1.725), (0.066, 0.05, 0.105), (0, 0, 0)),    # the long face
        rigkit.ellipsoid((0, 0.258, 1.792), (0.066, 0.024, 0.014), (0, 0, 0)),   # brow
        rigkit.ellipsoid((0.048, 0.238, 1.735), (0.02, 0.02, 0.014), (0, 0, 0)),
        rigkit.ellipsoid((-0.048, 0.238, 1.735), (0.02, 0.02, 0.014), (0, 0, 0)),
        rigkit.ellipsoid((0, 0.262, 1.72), (0.008, 0.014, 0.016), (-10, 0, 0)),  # a flat nose
    ], "GenaHead")
    rigkit.fuse(head, voxel=0.007)
    rigkit.carve(head, [rigkit.ellipsoid((x, 0.28, z), (0.027, 0.032, 0.025), (0, 0, 0)) for x, _, z in EYES] +
                 [rigkit.ellipsoid((0, 0.26, 1.668), (0.068, 0.06, 0.009), (0, 0, 0))])
    rigkit.decimate(head, 1700)
    jaw = rigkit.join([rigkit.ellipsoid((0, 0.215, 1.64), (0.056, 0.068, 0.022), (6, 0, 0))], "GenaJaw")
    rigkit.fuse(jaw, voxel=0.007)
    rigkit.decimate(jaw, 260)
    throat = rigkit.join([rigkit.ellipsoid((0, 0.2, 1.665), (0.05, 0.05, 0.028), (0, 0, 0), segments=10)],
                         "GenaThroat")
    upper, lower = [], []
    for i in range(11):
        a = math.radians(-75 + 15 * i)
        at = Vector((math.sin(a) * 0.056, 0.205 + math.cos(a) * 0.052, 0))
        upper.append((at + Vector((0, 0, 1.674)), at + Vector((0, 0.004, 1.652 - 0.006 * (i % 2))), 0.005))
        lower.append((at * 0.96 + Vector((0, 0, 1.65)), at * 0.96 + Vector((0, 0.004, 1.668 + 0.005 * (i % 2))),
                      0.0045))
    teeth_up = rigkit.spikes(upper, "TeethUp")
    teeth_low = rigkit.spikes(lower, "TeethLow")
    hair = []
    for i in range(17):
        a = math.radians(-150 + i * 18.75)  # round the back and sides, open at the face
        root = Vector((math.sin(a) * 0.075, 0.17 + math.cos(a) * -0.085, 1.86))
        drop = 0.55 + 0.12 * math.sin(i * 2.3)
        tip = root + Vector((math.sin(a) * 0.06, -math.cos(a) * 0.04 * -1 + 0.02, -drop))
        hair.append(rigkit.limb(root, tip, 0.026, 0.01))
    for x in (-0.03, 0.028):  # two clumps down over the face
        hair.append(rigkit.limb(Vector((x, 0.2, 1.87)), Vector((x * 1.4, 0.275, 1.5)), 0.018, 0.008))
    hair.append(rigkit.ellipsoid((0, 0.162, 1.815), (0.1, 0.125, 0.1), (-15, 0, 0)))  # the scalp's mat
    hair = rigkit.join(hair, "GenaHair")
    rigkit.fuse(hair, voxel=0.012)
    rigkit.roughen(hair, strength=0.012, scale=0.02, seed=7)
    rigkit.decimate(hair, 1000)
    return head, jaw, throat, teeth_up, teeth_low, hair


def model_eyes():
    return rigkit.join([rigkit.ellipsoid(e, (0.018, 0.012, 0.016), (0, 0, 0), segments=12) for e in EYES], "Eyes")


def painter(bone, co, n, part):
    if part == "hair":
        return (0.012, 0.011, 0.012)
    if part in ("teeth_up", "teeth_low"):
        return (0.42, 0.38, 0.26)
    if part == "throat":
        return (0.05, 0.0, 0.0)
    top = bone.split(".")[0]
    if part in ("head", "jaw"):
        for x, _, z in EYES:
            if (Vector((x, 0.262, z)) - co).length < 0.032:
                return (0.01, 0.008, 0.01)
        if abs(co.x) < 0.07 and 1.655 < co.z < 1.682 and co.y > 0.2:
            return (0.09, 0.005, 0.005)       # the slit of the mouth, its lips raw
        if part == "jaw" and co.y > 0.24 and co.z < 1.64:
            return (0.18, 0.03, 0.02)         # something dried on the chin
        return (0.6, 0.6, 0.57)
    if top == "Fingers" or (top == "Hand" and co.z < 0.45):
        return (0.05, 0.03, 0.03)             # the finger ends, dark
    if top in ("Hand", "Forearm", "UpperArm", "Neck", "Neck2", "Shin", "Foot"):
        return (0.5, 0.5, 0.48)
    if top == "Shoulder" and co.z > 1.3:
        return (0.5, 0.5, 0.48)
    return (0.07, 0.062, 0.05)                # the gown, rotten and dark


def paint(body, rig, parts):
    paintkit.paint_regions(body, rig, painter, parts=parts)
    return paintkit.bake_variants(body, TEXTURE, [("GenaWindowSkin", paintkit.grime_nodes(scale=1.6, grime=0.55),
                                                   dict(roughness=0.45))])


# Clips --------------------------------------------------------------------------------

# At the glass: leaning in, the palms flat on the pane 0.45 m in front of her.
GLASS = animkit.sides({"UpperArm.L": (100, 0, -24), "Forearm.L": (38, 0, -8), "Hand.L": (-70, 0, 0),
                       "Fingers.L": (-12, 0, 0), "Shoulder.L": (0, 0, 8), "Thigh.L": (10, 0, 0),
                       "Shin.L": (-12, 0, 0)},
                      {"Spine": (-6, 0, 0), "Chest": (-6, 0, 0), "Neck": (-14, 0, 0), "Neck2": (6, 0, 0),
                       "Head": (14, 0, 0)})
LOW = animkit.sides({"Thigh.L": (95, 0, -12), "Shin.L": (-135, 0, 0), "Foot.L": (40, 0, 0),
                     "UpperArm.L": (30, 20, 0), "Forearm.L": (40, 0, 0)},
                    {"Spine": (-30, 0, 0), "Chest": (-20, 0, 0), "Neck": (-30, 0, 0), "Head": (-20, 0, 0)})


def appear():
    hands_up = animkit.blend(LOW, GLASS, 0.6)
    hands_up.update({b: GLASS[b] for b in GLASS if b.split(".")[0] in ("UpperArm", "Forearm", "Hand", "Fingers")})
    hands_up["Head"] = (-35, 0, 0)
    peek = dict(GLASS, Head=(5, 0, 20), Neck2=(-10, 0, 0))
    return [(1, LOW, (0, 0, -0.9)), (24, hands_up, (0, 0, -0.35)), (40, dict(hands_up, Head=(-10, 0, 0)), (0, 0, -0.08)),
            (50, peek, (0, 0, 0)), (53, GLASS, (0, 0, 0)), (61, GLASS, (0, 0, 0))]


def stare():
    keys = []
    for frame, lean, twitch, fingers in ((1, 0, 0, 0), (30, 25, 0, 8), (58, 38, 0, -6), (61, 38, 14, -6),
                                         (64, 36, -4, 4), (90, 18, 0, 10), (121, 0, 0, 0)):
        pose = dict(GLASS)
        pose.update({"Neck2": (10, lean * 0.4, 0), "Head": (30, lean, twitch), "Jaw": (-4 - lean * 0.2, 0, 0),
                     "Fingers.L": (-10 + fingers, 0, 0), "Fingers.R": (-10 - fingers, 0, 0),
                     "Chest": (-12, lean * 0.15, 0)})
        keys.append((frame, pose, None))
    return keys


def retreat():
    away = dict(LOW, Head=(30, 0, 0), Neck=(-10, 0, 0))
    return [(1, GLASS, (0, 0, 0)), (5, dict(GLASS, Head=(40, 20, 0)), (0, 0.02, 0)),
            (16, animkit.blend(GLASS, away, 0.7), (0, -0.5, -0.6)), (31, away, (0, -0.8, -1.0))]


def lunge():
    coil = dict(GLASS, Spine=(-4, 0, 0), Chest=(-2, 0, 0), Head=(38, 0, 0), Jaw=(-10, 0, 0))
    reach = animkit.sides({"UpperArm.L": (100, -30, 0), "Forearm.L": (6, 0, 0), "Hand.L": (-30, 0, 0),
                           "Fingers.L": (10, 0, 0), "Thigh.L": (40, 0, 0), "Shin.L": (-30, 0, 0)},
                          {"Spine": (-26, 0, 0), "Chest": (-16, 0, 0), "Neck": (-30, 0, 0), "Neck2": (-5, 0, 0),
                           "Head": (72, 0, 10), "Jaw": (-48, 0, 0)})

    def shake(k):
        return dict(reach, Head=(72 + 3 * k, 0, 10 - 4 * k), Jaw=(-50 + 4 * k, 0, 0))
    keys = [(1, GLASS, (0, 0, 0)), (4, coil, (0, -0.12, -0.05)), (13, reach, (0, 1.1, 0.05)),
            (18, reach, (0, 1.25, 0.0))]
    for i, f in enumerate(range(22, 46, 4)):
        keys.append((f, shake(1 if i % 2 else -1), (0, 1.25, 0.0)))
    keys.append((46, reach, (0, 1.25, 0.0)))
    return keys


def main():
    out = rigkit.output_path("gena_window.glb")
    rigkit.clear_scene(FPS)
    rig = rigkit.armature("GenaWindow_Rig", BONES)
    body = model_body()
    pieces = model_head()
    names = ("head", "jaw", "throat", "teeth_up", "teeth_low", "hair")
    parts = dict(zip(names, rigkit.merge(body, list(pieces))))
    paint(body, rig, parts)
    eyes = model_eyes()
    rigkit.emissive_material(eyes, "Eyes", (1.0, 0.93, 0.75), strength=6.0, glossy=True)
    rigkit.bind(body, rig, automatic=True)
    for name in names[:-1]:
        rigkit.rigid(body, parts[name], "Jaw" if name in ("jaw", "teeth_low") else "Head")
    rigkit.graded(body, parts["hair"], "Head", "Neck2", z_top=1.7, z_bottom=1.35)
    rigkit.bind_rigid(eyes, rig, "Head")
    animkit.make_clips(rig, {"Appear": appear(), "Stare": stare(), "Retreat": retreat(), "Lunge": lunge()})
    rigkit.check_budget([body, eyes], rig, MAX_TRIANGLES, 60)
    request = paintkit.preview_request()
    if request:
        paintkit.render_preview(rig, request)
    rigkit.face_gltf_front(rig)
    rigkit.export_glb(out, rig)


main()
