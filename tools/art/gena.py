"""Gena as she walks the village: modelled, rigged, weighted, painted and animated here.

Run: blender -b --python tools/art/gena.py -- OUT.glb [--preview PNG CLIP:FRAME ...]

A woman far too tall (2.3 m) in a long rotten dress that hides whatever carries her, so
that she glides; a narrow trunk, a neck as long as a forearm, thin arms held stiff at her
sides with four long fingers on each hand, black hair hanging over a face she keeps bowed.
When she lifts it, it is long and grey with two large pale eyes that shine deep in their
sockets and a jaw that drops far open on grey teeth. The dress sways on two bones of its
own (Skirt, Hem).

She is made facing +Y; her root is on the ground under the hem.

Clips (30 fps): Idle (a 4 s loop: bowed, swaying, the head jerking now and then), Glide
(a 2 s loop: moving without steps, the hem swaying), CloseUp (3 s, held at the end: the
head lifts towards the one watching in jerks and the jaw opens), Lunge (1.5 s: at the
camera in 0.5 s, then the face held close, the mouth wide, trembling).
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
    ("Hips", "Root", (0, 0, 1.25), (0, 0, 1.4), 0.1),
    ("Spine", "Hips", (0, 0, 1.4), (0, 0.01, 1.62), 0.08),
    ("Chest", "Spine", (0, 0.01, 1.62), (0, 0.02, 1.84), 0.1),
    ("Neck", "Chest", (0, 0.02, 1.84), (0, 0.05, 2.04), 0.032),
    ("Head", "Neck", (0, 0.05, 2.04), (0, 0.06, 2.3), 0),
    ("Jaw", "Head", (0, 0.04, 2.09), (0, 0.14, 2.02), 0),
    ("Skirt", "Hips", (0, 0, 1.25), (0, 0, 0.65), 0),
    ("Hem", "Skirt", (0, 0, 0.65), (0, 0, 0.05), 0),
]
for side, s in (("L", -1), ("R", 1)):
    BONES += [
        ("Shoulder." + side, "Chest", (0.03 * s, 0.02, 1.8), (0.15 * s, 0.02, 1.81), 0.04),
        ("UpperArm." + side, "Shoulder." + side, (0.15 * s, 0.02, 1.81), (0.27 * s, 0.02, 1.46), 0.03),
        ("Forearm." + side, "UpperArm." + side, (0.27 * s, 0.02, 1.46), (0.37 * s, 0.04, 1.1), 0.024),
        ("Hand." + side, "Forearm." + side, (0.37 * s, 0.04, 1.1), (0.39 * s, 0.05, 1.0), 0.026),
        ("Fingers." + side, "Hand." + side, (0.39 * s, 0.05, 1.0), (0.41 * s, 0.06, 0.78), 0),
    ]

EYES = [(0.04 * s, 0.142, 2.145) for s in (1, -1)]


def model_body():
    parts = rigkit.flesh(BONES, taper=0.75)
    parts += [
        rigkit.ellipsoid((0, 0.01, 1.7), (0.13, 0.09, 0.17), (0, 0, 0)),     # a narrow chest
    ]
    for i in range(14):  # the dress: from a narrow waist, flaring down to a hem on the ground
        t = i / 13
        z = 1.32 - t * 1.26
        r = 0.11 + 0.21 * t ** 1.6
        parts.append(rigkit.ellipsoid((0, -0.02 * t, z), (r, r * 0.85, 0.2), (0, 0, 0)))
    for s in (1, -1):
        for k in range(4):  # four long fingers
            a = math.radians(-24 + 16 * k)
            base = Vector((0.39 * s, 0.05 + 0.012 * (k - 1.5), 1.01))
            tip = base + Vector((0.02 * s + math.sin(a) * 0.02, math.sin(a) * 0.05, -0.2 - 0.02 * (k % 2)))
            parts.append(rigkit.limb(base, tip, 0.009, 0.006))
    body = rigkit.join(parts, "Gena")
    rigkit.fuse(body, voxel=0.011)
    rigkit.roughen(body, strength=0.018, scale=0.04, seed=29)
    rigkit.decimate(body, 3600)
    return body


def model_head():
    head = rigkit.join([
        rigkit.ellipsoid((0, 0.04, 2.18), (0.08, 0.095, 0.12), (-10, 0, 0)),    # cranium
        rigkit.ellipsoid((0, 0.09, 2.13), (0.068, 0.05, 0.115), (0, 0, 0)),     # the long face
        rigkit.ellipsoid((0, 0.138, 2.19), (0.066, 0.022, 0.014), (0, 0, 0)),   # brow
        rigkit.ellipsoid((0.05, 0.118, 2.12), (0.018, 0.02, 0.02), (0, 0, 0)),  # high cheekbones
        rigkit.ellipsoid((-0.05, 0.118, 2.12), (0.018, 0.02, 0.02), (0, 0, 0)),
        rigkit.ellipsoid((0, 0.148, 2.12), (0.011, 0.02, 0.03), (-15, 0, 0)),   # a thin nose
    ], "GenaHead")
    rigkit.fuse(head, voxel=0.0065)
    rigkit.carve(head, [rigkit.ellipsoid((x, 0.165, z), (0.028, 0.034, 0.027), (0, 0, 0)) for x, _, z in EYES] +
                 [rigkit.ellipsoid((0, 0.14, 2.065), (0.04, 0.05, 0.012), (0, 0, 0))])
    rigkit.decimate(head, 1900)
    jaw = rigkit.join([rigkit.ellipsoid((0, 0.09, 2.03), (0.05, 0.065, 0.035), (10, 0, 0))], "GenaJaw")
    rigkit.fuse(jaw, voxel=0.007)
    rigkit.decimate(jaw, 280)
    throat = rigkit.join([rigkit.ellipsoid((0, 0.08, 2.06), (0.045, 0.05, 0.045), (0, 0, 0), segments=10)],
                         "GenaThroat")
    upper, lower = [], []
    for i in range(9):
        a = math.radians(-60 + 15 * i)
        at = Vector((math.sin(a) * 0.038, 0.1 + math.cos(a) * 0.042, 0))
        upper.append((at + Vector((0, 0, 2.072)), at + Vector((0, 0.003, 2.052)), 0.0045))
        lower.append((at * 0.95 + Vector((0, -0.004, 2.042)), at * 0.95 + Vector((0, -0.001, 2.06)), 0.004))
    teeth_up = rigkit.spikes(upper, "TeethUp")
    teeth_low = rigkit.spikes(lower, "TeethLow")
    hair = [rigkit.ellipsoid((0, 0.03, 2.2), (0.098, 0.118, 0.12), (-10, 0, 0))]  # the scalp's mat
    for i in range(15):
        a = math.radians(-140 + i * 20)  # round the back and sides
        root = Vector((math.sin(a) * 0.08, 0.04 - math.cos(a) * 0.09, 2.24))
        tip = root + Vector((math.sin(a) * 0.05, -math.cos(a) * 0.05, -0.7 - 0.1 * math.sin(i * 1.7)))
        hair.append(rigkit.limb(root, tip, 0.028, 0.012))
    for x in (-0.055, -0.02, 0.025, 0.06):  # a curtain over the face, parted in the middle
        hair.append(rigkit.limb(Vector((x * 0.8, 0.1, 2.29)), Vector((x * 1.3, 0.2, 1.75)), 0.018, 0.008))
    hair = rigkit.join(hair, "GenaHair")
    rigkit.fuse(hair, voxel=0.012)
    rigkit.roughen(hair, strength=0.014, scale=0.02, seed=11)
    rigkit.decimate(hair, 1150)
    return head, jaw, throat, teeth_up, teeth_low, hair


def model_eyes():
    return rigkit.join([rigkit.ellipsoid(e, (0.02, 0.013, 0.018), (0, 0, 0), segments=12) for e in EYES], "Eyes")


def painter(bone, co, n, part):
    if part == "hair":
        return (0.01, 0.01, 0.012)
    if part in ("teeth_up", "teeth_low"):
        return (0.32, 0.32, 0.28)
    if part == "throat":
        return (0.02, 0.0, 0.0)
    if part in ("head", "jaw"):
        for x, _, z in EYES:
            if (Vector((x, 0.15, z)) - co).length < 0.034:
                return (0.008, 0.008, 0.012)
        if abs(co.x) < 0.045 and 2.052 < co.z < 2.08 and co.y > 0.1:
            return (0.04, 0.0, 0.0)
        if part == "jaw" and co.y > 0.12:
            return (0.12, 0.01, 0.01)     # dark down the chin
        return (0.52, 0.56, 0.58)
    top = bone.split(".")[0]
    if top in ("Fingers", "Hand", "Forearm", "Neck") or (top == "UpperArm" and co.z < 1.6):
        return (0.48, 0.52, 0.54)
    if top in ("Skirt", "Hem") and co.z < 0.1 + 0.04 * math.sin(co.x * 40 + co.y * 25):
        return (0.08, 0.07, 0.05)         # the hem black with mud
    if co.y > 0.12 and abs(co.x) < 0.06 and 0.9 < co.z < 1.7:
        return (0.2, 0.03, 0.02)          # a long stain down the front
    return (0.42, 0.4, 0.35)              # the dress, once white


def paint(body, rig, parts):
    paintkit.paint_regions(body, rig, painter, parts=parts)
    return paintkit.bake_variants(body, TEXTURE, [("GenaSkin", paintkit.grime_nodes(scale=1.5, grime=0.6),
                                                   dict(roughness=0.6))])


# Clips --------------------------------------------------------------------------------

STIFF = animkit.sides({"UpperArm.L": (2, -6, 0), "Forearm.L": (4, 0, 0), "Fingers.L": (-8, 0, 0)})
BOWED = dict(STIFF, Neck=(-35, 0, 0), Head=(-30, 22, 10), Chest=(-6, 0, 0))


def idle():
    keys = []
    for frame, sway, jerk in ((1, 0, 0), (30, 1, 0), (55, 0, 0), (57, 0, 1), (61, 0, 0.4), (90, -1, 0), (121, 0, 0)):
        p = dict(BOWED)
        p.update({"Hips": (0, 2 * sway, 0), "Spine": (0, -2 * sway, 0), "Skirt": (0, -2 * sway, 0),
                  "Head": (-30 + 20 * jerk, 22 - 30 * jerk, 10 + 15 * jerk), "Jaw": (-6 * jerk, 0, 0),
                  "Fingers.L": (-8 - 20 * jerk, 0, 0), "Fingers.R": (-8 + 10 * sway, 0, 0)})
        keys.append((frame, p, None))
    return keys


def glide():
    def at(ph):
        s = math.sin(ph)
        p = dict(BOWED)
        p.update({"Skirt": (6 + 3 * s, 0, 0), "Hem": (8 + 6 * math.sin(ph - 0.8), 0, 0), "Spine": (-4, 0, 0),
                  "Head": (-30, 22, 10 + 3 * s), "Hips": (0, 0, 3 * s)})
        return p, (0, 0, 0.02 * math.sin(ph))
    return animkit.cycle(6, 60, at)


def close_up():
    face = dict(STIFF, Neck=(-6, 0, 0), Head=(6, 0, 0), Chest=(-4, 0, 0))
    keys = [(1, BOWED, None)]
    # The head comes up in three jerks, each held a moment, the jaw opening as it rises.
    for frame, t in ((12, 0.3), (18, 0.3), (26, 0.6), (34, 0.6), (42, 1.0)):
        p = animkit.blend(BOWED, face, t)
        p["Jaw"] = (-34 * t, 0, 0)
        keys.append((frame, p, None))
    wide = dict(face, Jaw=(-52, 0, 0), Head=(10, 0, -4))
    keys += [(70, wide, None), (91, dict(wide, Head=(11, 0, 4)), None)]
    return keys


def lunge():
    reach = animkit.sides({"UpperArm.L": (95, 0, -22), "Forearm.L": (10, 0, -8), "Fingers.L": (15, 0, 0)},
                          {"Spine": (-22, 0, 0), "Chest": (-14, 0, 0), "Neck": (-10, 0, 0), "Head": (40, 0, 8),
                           "Jaw": (-55, 0, 0), "Skirt": (40, 0, 0), "Hem": (30, 0, 0)})
    coil = dict(BOWED, Head=(0, 0, 0), Neck=(-10, 0, 0), Jaw=(-20, 0, 0))
    keys = [(1, BOWED, (0, 0, 0)), (5, coil, (0, -0.08, 0)), (14, reach, (0, 1.3, -0.2)), (18, reach, (0, 1.4, -0.25))]
    for i, f in enumerate(range(21, 46, 4)):
        k = 1 if i % 2 else -1
        keys.append((f, dict(reach, Head=(40 + 3 * k, 0, 8 - 5 * k), Jaw=(-55 + 4 * k, 0, 0)), (0, 1.4, -0.25)))
    keys.append((46, reach, (0, 1.4, -0.25)))
    return keys


def main():
    out = rigkit.output_path("gena.glb")
    rigkit.clear_scene(FPS)
    rig = rigkit.armature("Gena_Rig", BONES)
    body = model_body()
    pieces = model_head()
    names = ("head", "jaw", "throat", "teeth_up", "teeth_low", "hair")
    parts = dict(zip(names, rigkit.merge(body, list(pieces))))
    paint(body, rig, parts)
    eyes = model_eyes()
    rigkit.emissive_material(eyes, "Eyes", (0.8, 0.92, 1.0), strength=6.0, glossy=True)
    rigkit.bind(body, rig, automatic=True)
    for name in names[:-1]:
        rigkit.rigid(body, parts[name], "Jaw" if name in ("jaw", "teeth_low") else "Head")
    rigkit.graded(body, parts["hair"], "Head", "Chest", z_top=2.1, z_bottom=1.7)
    rigkit.bind_rigid(eyes, rig, "Head")
    animkit.make_clips(rig, {"Idle": idle(), "Glide": glide(), "CloseUp": close_up(), "Lunge": lunge()})
    rigkit.check_budget([body, eyes], rig, MAX_TRIANGLES, 60)
    request = paintkit.preview_request()
    if request:
        paintkit.render_preview(rig, request, target=(0, 0, 1.2), distance=4.2)
    rigkit.face_gltf_front(rig)
    rigkit.export_glb(out, rig)


main()
