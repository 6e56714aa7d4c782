"""The village hero: modelled, rigged, weighted, painted in four outfits and animated here.

Run: blender -b --python tools/art/hero.py -- OUT.glb [--preview PNG CLIP FRAME]

A thin man of 1.78 m who is not quite right: narrow shoulders over a long trunk, arms
that reach to mid-thigh with long flat hands, a small cap on a head a size too big, and
a blank pale face with deep sockets in which two pin-point eyes shine. The body is fused
from primitives along the bones; the head is modelled finer on its own (brow, cheeks,
nose, sockets and a mouth carved out of it) and the lower jaw apart, so that it opens.

Outfits: the skin shop's skins in their index order, as glTF material variants of the one
body (KHR_materials_variants): Guard (a dark uniform and cap), Cook (a stained white
jacket, checked trousers), Ghost (pale grey through and through, a faint glow), Gold (a
gilded statue). The first is the model's own material.

Clips (30 fps): Idle, Walk, Run (the game's only ground speed, 5.3 m/s), Jump (take-off
into the airborne tuck, held), Fall (knocked flat by a hit, down 2 s and up again),
Attack (0.6 s, a swing of the right arm, the blow landing at 0.3 s; its end is the
attack's end), Vomit (2.5 s, bent over, heaving at 0.7, 1.23 and 1.7 s, the times for the
vomit's events), SitToilet (seated, straining, a 2 s loop).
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
SKINS = ["Guard", "Cook", "Ghost", "Gold"]

BONES = [
    ("Root", None, (0, 0, 0), (0, 0.2, 0), 0),
    ("Hips", "Root", (0, 0, 0.98), (0, 0, 1.10), 0.135),
    ("Spine", "Hips", (0, 0, 1.10), (0, 0.01, 1.29), 0.12),
    ("Chest", "Spine", (0, 0.01, 1.29), (0, 0, 1.47), 0.14),
    ("Neck", "Chest", (0, 0, 1.47), (0, 0.02, 1.60), 0.048),
    ("Head", "Neck", (0, 0.02, 1.60), (0, 0.02, 1.84), 0),
    ("Jaw", "Head", (0, 0.0, 1.645), (0, 0.09, 1.60), 0),
]
for side, s in (("L", -1), ("R", 1)):  # the figure faces +Y: its left is -X
    BONES += [
        ("Shoulder." + side, "Chest", (0.03 * s, 0.0, 1.43), (0.17 * s, 0.0, 1.44), 0.06),
        ("UpperArm." + side, "Shoulder." + side, (0.17 * s, 0.0, 1.44), (0.30 * s, 0.0, 1.16), 0.048),
        ("Forearm." + side, "UpperArm." + side, (0.30 * s, 0.0, 1.16), (0.41 * s, 0.04, 0.90), 0.04),
        ("Hand." + side, "Forearm." + side, (0.41 * s, 0.04, 0.90), (0.47 * s, 0.06, 0.72), 0.034),
        ("Thigh." + side, "Hips", (0.10 * s, 0.0, 0.97), (0.11 * s, 0.01, 0.52), 0.075),
        ("Shin." + side, "Thigh." + side, (0.11 * s, 0.01, 0.52), (0.11 * s, -0.02, 0.09), 0.05),
        ("Foot." + side, "Shin." + side, (0.11 * s, -0.02, 0.09), (0.12 * s, 0.17, 0.03), 0.045),
    ]

EYES = [(0.036 * s, 0.098, 1.705) for s in (1, -1)]


def model_body():
    parts = rigkit.flesh(BONES)
    parts += [
        rigkit.ellipsoid((0, 0.0, 1.38), (0.15, 0.10, 0.12), (0, 0, 0)),   # ribcage
        rigkit.ellipsoid((0, 0.0, 1.02), (0.15, 0.11, 0.09), (0, 0, 0)),   # pelvis
        rigkit.ellipsoid((0, 0.0, 1.20), (0.12, 0.09, 0.12), (0, 0, 0)),   # belly
        rigkit.ellipsoid((0, -0.01, 1.05), (0.165, 0.125, 0.05), (0, 0, 0)),  # the jacket's hem
        rigkit.ellipsoid((0, 0.0, 1.49), (0.07, 0.065, 0.035), (0, 0, 0)),    # a collar
    ]
    for s in (1, -1):  # heavy boots, shoulders hunched up, cuffs at the wrists and ankles
        parts.append(rigkit.ellipsoid((0.115 * s, 0.06, 0.05), (0.055, 0.12, 0.05), (0, 0, 0)))
        parts.append(rigkit.ellipsoid((0.15 * s, 0.0, 1.45), (0.07, 0.07, 0.045), (0, 0, -10 * s)))
        parts.append(rigkit.limb(Vector((0.39 * s, 0.033, 0.95)), Vector((0.415 * s, 0.042, 0.9)), 0.046, 0.046))
        parts.append(rigkit.limb(Vector((0.11 * s, -0.01, 0.2)), Vector((0.11 * s, -0.015, 0.14)), 0.06, 0.06))
        # Patch pockets on the hips of the jacket.
        parts.append(rigkit.ellipsoid((0.1 * s, 0.085, 1.1), (0.05, 0.02, 0.045), (0, 0, 0)))
    for s in (1, -1):  # long flat hands, the fingers together
        parts.append(rigkit.ellipsoid((0.455 * s, 0.06, 0.76), (0.022, 0.045, 0.09), (0, 0, 20 * s)))
    body = rigkit.join(parts, "Hero")
    rigkit.fuse(body, voxel=0.016)
    rigkit.roughen(body, strength=0.012, scale=0.05, seed=5)  # creases in the cloth
    rigkit.decimate(body, 4700)
    return body


def model_head():
    """The skull and face (rigid on Head) and the lower jaw (rigid on Jaw)."""
    head = rigkit.join([
        rigkit.ellipsoid((0, 0.0, 1.72), (0.098, 0.112, 0.125), (0, 0, 0)),      # cranium, too big
        rigkit.ellipsoid((0, 0.055, 1.675), (0.086, 0.06, 0.095), (0, 0, 0)),    # the flat face
        rigkit.ellipsoid((0, 0.098, 1.738), (0.082, 0.03, 0.02), (0, 0, 0)),     # brow ridge
        rigkit.ellipsoid((0, 0.118, 1.688), (0.013, 0.026, 0.032), (-15, 0, 0)),  # nose
        rigkit.ellipsoid((0.052, 0.085, 1.672), (0.026, 0.02, 0.016), (0, 0, 0)),
        rigkit.ellipsoid((-0.052, 0.085, 1.672), (0.026, 0.02, 0.016), (0, 0, 0)),
        rigkit.ellipsoid((0.098, 0.0, 1.7), (0.014, 0.026, 0.036), (0, 0, 10)),   # ears, set low
        rigkit.ellipsoid((-0.098, 0.0, 1.7), (0.014, 0.026, 0.036), (0, 0, -10)),
        # The cap: a shallow crown and a peak.
        rigkit.ellipsoid((0, -0.005, 1.80), (0.104, 0.118, 0.06), (-6, 0, 0)),
        rigkit.ellipsoid((0, 0.105, 1.776), (0.088, 0.07, 0.008), (-8, 0, 0)),
    ], "HeroHead")
    rigkit.fuse(head, voxel=0.008)
    rigkit.carve(head, [rigkit.ellipsoid(e, (0.024, 0.03, 0.02), (0, 0, 0)) for e in
                        [(x, 0.117, z) for x, _, z in EYES]] +
                 [rigkit.ellipsoid((0, 0.105, 1.636), (0.042, 0.04, 0.009), (0, 0, 0))])
    rigkit.decimate(head, 2000)
    jaw = rigkit.join([rigkit.ellipsoid((0, 0.05, 1.605), (0.064, 0.066, 0.028), (8, 0, 0))], "HeroJaw")
    rigkit.fuse(jaw, voxel=0.008)
    rigkit.decimate(jaw, 300)
    return head, jaw


def model_eyes():
    return rigkit.join([rigkit.ellipsoid(e, (0.011, 0.008, 0.009), (0, 0, 0), segments=10) for e in EYES], "Eyes")


# Painting ------------------------------------------------------------------------------

SKIN = (0.62, 0.58, 0.52)
MOUTH = (0.05, 0.004, 0.004)
HAIR = (0.022, 0.016, 0.011)


def _face(co, n):
    """The head's own colours, shared by every outfit but the statue's: a pale face,
    bruised under the sockets, the carved mouth and sockets dark."""
    for x, _, z in EYES:
        if (Vector((x, 0.105, z)) - co).length < 0.03:
            return (0.02, 0.015, 0.015)
    if abs(co.x) < 0.045 and 1.62 < co.z < 1.65 and co.y > 0.06:
        return MOUTH
    if co.y > 0.04 and 1.68 < co.z < 1.70:
        return (0.42, 0.34, 0.33)
    if (co.y < -0.01 and co.z > 1.63) or (abs(co.x) > 0.08 and co.y < 0.05 and co.z > 1.7):
        return HAIR                       # cropped hair at the back and over the ears
    return SKIN


def painter(skin):
    def paint(bone, co, n, part):
        top = bone.split(".")[0]
        capped = co.z > 1.768 or (co.z > 1.755 and co.y > 0.1)
        if skin == "Gold":
            if top in ("Head", "Jaw") and not capped and _face(co, n) != SKIN:
                return (0.08, 0.05, 0.02)
            return (0.9, 0.62, 0.22)
        if top in ("Head", "Jaw") and not capped or top == "Neck" and co.z > 1.53:
            c = _face(co, n)
            if skin == "Ghost":
                return {SKIN: (0.55, 0.6, 0.66), HAIR: (0.3, 0.33, 0.37)}.get(c, c)
            return c
        if skin == "Ghost":
            return (0.36, 0.4, 0.46) if top in ("Thigh", "Shin", "Foot") else (0.48, 0.52, 0.58)
        if top == "Hand":
            return (0.015, 0.015, 0.02) if skin == "Guard" else SKIN
        if top == "Foot" or (top == "Shin" and co.z < 0.16):
            return (0.02, 0.018, 0.016)
        if skin == "Guard":
            if capped:
                return (0.015, 0.02, 0.045) if co.z > 1.772 else (0.005, 0.005, 0.008)
            if top == "Hips" and 1.03 < co.z < 1.08:
                return (0.01, 0.008, 0.006)                      # belt
            if top == "Chest" and co.y > 0.05 and 0.05 < co.x < 0.1 and 1.36 < co.z < 1.4:
                return (0.8, 0.55, 0.12)                         # badge
            if top in ("Hips", "Thigh", "Shin"):
                return (0.012, 0.014, 0.022)
            return (0.02, 0.028, 0.06)
        # Cook: a white jacket stained red-brown, two rows of dark buttons, checked trousers.
        if capped:
            return (0.7, 0.68, 0.62)
        if top in ("Hips", "Thigh", "Shin") and co.z < 1.02:
            check = (math.floor(co.x * 16) + math.floor(co.z * 16)) % 2
            return (0.3, 0.3, 0.3) if check else (0.02, 0.02, 0.02)
        if top in ("Chest", "Spine") and co.y > 0.06 and abs(abs(co.x) - 0.05) < 0.01 and (co.z * 100) % 6 < 1.5:
            return (0.02, 0.02, 0.02)
        stain = math.sin(co.x * 31 + co.z * 17) * math.sin(co.y * 23 - co.z * 29)
        if stain > 0.55 and co.z < 1.35:
            return (0.22, 0.03, 0.02)
        return (0.66, 0.64, 0.58)
    return paint


# Material settings of each outfit (the statue metal, the ghost faintly glowing).
OUTFITS = {
    "Guard": dict(roughness=0.7),
    "Cook": dict(roughness=0.8),
    "Ghost": dict(roughness=0.5, emission=(0.35, 0.45, 0.6, 0.25)),
    "Gold": dict(roughness=0.35, metallic=0.6),
}


def paint(body, rig):
    variants = []
    for skin in SKINS:
        paintkit.paint_regions(body, rig, painter(skin), attribute=skin)
        build = paintkit.grime_nodes(scale=1.2, grime=0.6 if skin == "Gold" else 0.45,
                                     scratches=0.25 if skin == "Gold" else 0.0, attribute=skin)
        variants.append((skin, build, OUTFITS[skin]))
    return paintkit.bake_variants(body, TEXTURE, variants)


# Clips --------------------------------------------------------------------------------
# Angles as animkit gives them: +x swings a hanging limb forward and tips an upright bone
# back; the arms, made spread, are brought down to the sides by +y (mirrored on .R).

ARMS_DOWN = {"UpperArm.L": (4, -19, 0), "Forearm.L": (10, 0, 0), "Hand.L": (4, 0, 0)}


def stand(extra=None):
    return animkit.sides(ARMS_DOWN, extra)


def idle():
    def at(ph):
        breath = math.sin(ph)
        return stand({"Spine": (-3, 0, 0), "Chest": (-4 + 2 * breath, 0, 0), "Neck": (6, 0, 0),
                      "Head": (-10 + breath, 7 * math.sin(ph * 0.5), 0),
                      "Shoulder.L": (0, 2 * breath, 0), "Shoulder.R": (0, -(2 * breath), 0)}), None
    keys = animkit.cycle(8, 120, at)
    # Twice a loop the head snaps aside and slowly comes back.
    snap = stand({"Spine": (-3, 0, 0), "Chest": (-4, 0, 0), "Neck": (6, 0, 18), "Head": (-16, 14, 26)})
    keys = sorted(keys + [(48, snap, None), (50, snap, None)], key=lambda k: k[0])
    return keys


def gait(ph, stride, knee, lean, arm, elbow, bob, hips):
    sw = math.sin(ph)
    lift = lambda p: max(0.0, math.sin(p))  # noqa: E731  (the knee bends on the way forward)
    pose = {
        "Hips": (0, 0, hips * sw), "Spine": (-lean * 0.5, 0, -hips * 0.6 * sw), "Chest": (-lean * 0.5, 0, -hips * sw),
        "Neck": (lean * 0.4, 0, 0), "Head": (lean * 0.3, 0, hips * 0.5 * sw),
        "Thigh.L": (stride * sw, 0, 0), "Thigh.R": (-stride * sw, 0, 0),
        "Shin.L": (-knee * lift(ph + 1.2) - 6, 0, 0), "Shin.R": (-knee * lift(ph + 1.2 + math.pi) - 6, 0, 0),
        "Foot.L": (-12 * sw, 0, 0), "Foot.R": (12 * sw, 0, 0),
        "UpperArm.L": (-arm * sw, -19, 0), "UpperArm.R": (arm * sw, 19, 0),
        "Forearm.L": (elbow + 8 * sw, 0, 0), "Forearm.R": (elbow - 8 * sw, 0, 0),
    }
    return pose, (0, 0, bob * abs(math.cos(ph)))


def jump():
    crouch = stand({"Hips": (0, 0, 0), "Spine": (-18, 0, 0), "Thigh.L": (50, 0, 0), "Thigh.R": (50, 0, 0),
                    "Shin.L": (-80, 0, 0), "Shin.R": (-80, 0, 0), "Foot.L": (30, 0, 0), "Foot.R": (30, 0, 0),
                    "UpperArm.L": (-40, -19, 0), "UpperArm.R": (-40, 19, 0)})
    push = stand({"Spine": (5, 0, 0), "Chest": (6, 0, 0), "Head": (10, 0, 0),
                  "UpperArm.L": (140, -30, 0), "UpperArm.R": (140, 30, 0), "Foot.L": (-30, 0, 0),
                  "Foot.R": (-30, 0, 0)})
    tuck = stand({"Spine": (-10, 0, 0), "Thigh.L": (70, 0, 0), "Thigh.R": (40, 0, 0), "Shin.L": (-95, 0, 0),
                  "Shin.R": (-70, 0, 0), "UpperArm.L": (60, -50, 0), "UpperArm.R": (60, 50, 0),
                  "Forearm.L": (50, 0, 0), "Forearm.R": (50, 0, 0), "Head": (-8, 0, 0)})
    down = {"Hips": (0, 0, -0.3)}
    return [(1, stand(), None), (5, crouch, down), (8, push, None), (14, tuck, None), (22, tuck, None)]


def fall():
    hit = stand({"Spine": (14, 0, 0), "Chest": (16, 0, 0), "Head": (25, 0, 10),
                 "UpperArm.L": (60, -60, 0), "UpperArm.R": (80, 50, 0), "Thigh.L": (25, 0, 0)})
    flat = stand({"Head": (-20, 0, 30), "UpperArm.L": (10, -70, 0), "UpperArm.R": (30, 80, 0),
                  "Forearm.L": (40, 0, 0), "Thigh.L": (20, 0, 0), "Shin.L": (-30, 0, 0), "Foot.L": (-40, 0, 0),
                  "Foot.R": (-40, 0, 0), "Root": (88, 0, 0)})
    twitch = dict(flat, **{"Head": (-10, 0, -20), "Forearm.R": (60, 0, 0), "Hand.R": (-40, 0, 0)})
    sit_up = stand({"Root": (30, 0, 0), "Spine": (-30, 0, 0), "Chest": (-20, 0, 0), "Thigh.L": (70, 0, 0),
                    "Thigh.R": (70, 0, 0), "Shin.L": (-120, 0, 0), "Shin.R": (-120, 0, 0), "Foot.L": (40, 0, 0),
                    "Foot.R": (40, 0, 0), "UpperArm.L": (-30, -30, 0), "UpperArm.R": (-30, 30, 0)})
    return [(1, stand(), (0, 0, 0)), (5, hit, (0, -0.15, 0)), (13, flat, (0, -0.3, 0.12)),
            (30, flat, (0, -0.3, 0.12)), (34, twitch, (0, -0.3, 0.12)), (42, sit_up, (0, -0.1, 0.05)),
            (61, stand(), (0, 0, 0))]


def attack():
    wind = stand({"Chest": (2, 0, 25), "Spine": (0, 0, 10), "UpperArm.R": (150, 0, 0), "Forearm.R": (60, 0, 0),
                  "Head": (0, 0, -10)})
    strike = stand({"Chest": (-22, 0, -30), "Spine": (-10, 0, -12), "UpperArm.R": (70, 20, 0),
                    "Forearm.R": (5, 0, 0), "Hand.R": (-20, 0, 0), "Thigh.L": (25, 0, 0), "Shin.L": (-20, 0, 0),
                    "Head": (-6, 0, 12)})
    return [(1, stand(), None), (6, wind, None), (10, strike, None), (14, strike, None), (19, stand(), None)]


def vomit():
    bent = stand({"Spine": (-32, 0, 0), "Chest": (-22, 0, 0), "Neck": (-8, 0, 0), "Head": (10, 0, 0),
                  "Thigh.L": (18, 0, 0), "Thigh.R": (18, 0, 0), "Shin.L": (-22, 0, 0), "Shin.R": (-22, 0, 0),
                  "UpperArm.L": (38, -12, 0), "UpperArm.R": (38, 12, 0), "Forearm.L": (10, 0, 0),
                  "Forearm.R": (10, 0, 0)})

    def heave(k):
        return dict(bent, **{"Chest": (-40, 0, 3 * k), "Neck": (-16, 0, 0), "Head": (-5, 0, -6 * k),
                             "Jaw": (-32, 0, 0), "Spine": (-38, 0, 0)})
    keys = [(1, stand(), None), (10, bent, None)]
    for i, f in enumerate((22, 38, 52)):
        keys += [(f - 3, bent, None), (f, heave(1 if i % 2 else -1), None), (f + 6, heave(0), None)]
    keys += [(64, bent, None), (76, stand(), None)]
    return keys


def sit_toilet():
    def at(ph):
        strain = max(0.0, math.sin(ph))
        return stand({"Thigh.L": (86, 0, -4), "Thigh.R": (86, 0, 4), "Shin.L": (-86, 0, 0),
                      "Shin.R": (-86, 0, 0), "Spine": (-12 - 6 * strain, 0, 0), "Chest": (-10 - 5 * strain, 0, 0),
                      "Neck": (8, 0, 0), "Head": (-6 + 4 * strain, 0, 3 * math.sin(ph * 7)),
                      "UpperArm.L": (45, -14, 0), "UpperArm.R": (45, 14, 0), "Forearm.L": (50 + 10 * strain, 0, 0),
                      "Forearm.R": (50 + 10 * strain, 0, 0), "Jaw": (-6 * strain, 0, 0)}), \
            {"Hips": (0, -0.02, -0.47)}
    return animkit.cycle(8, 60, at)


def clips():
    return {
        "Idle": idle(),
        "Walk": animkit.cycle(8, 36, lambda ph: gait(ph, 24, 35, 4, 18, 12, 0.025, 5)),
        "Run": animkit.cycle(8, 21, lambda ph: gait(ph, 48, 85, 16, 42, 70, 0.06, 8)),
        "Jump": jump(),
        "Fall": fall(),
        "Attack": attack(),
        "Vomit": vomit(),
        "SitToilet": sit_toilet(),
    }


def main():
    out = rigkit.output_path("hero.glb")
    rigkit.clear_scene(FPS)
    rig = rigkit.armature("Hero_Rig", BONES)
    body = model_body()
    head, jaw = model_head()
    head_range, jaw_range = rigkit.merge(body, [head, jaw])
    outfits = paint(body, rig)
    eyes = model_eyes()
    rigkit.emissive_material(eyes, "Eyes", (0.85, 0.95, 0.7), strength=5.0, glossy=True)
    rigkit.bind(body, rig, automatic=True)
    rigkit.rigid(body, head_range, "Head")
    rigkit.rigid(body, jaw_range, "Jaw")
    rigkit.bind_rigid(eyes, rig, "Head")
    animkit.make_clips(rig, clips())
    rigkit.check_budget([body, eyes], rig, MAX_TRIANGLES, 60)
    request = paintkit.preview_request()
    if request:
        paintkit.render_preview(rig, request, outfits=(body, outfits))
    rigkit.face_gltf_front(rig)
    rigkit.export_glb(out, rig)


main()
