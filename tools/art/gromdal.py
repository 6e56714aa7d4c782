"""Gromdal, the office's roaming figure: modelled, rigged, weighted, painted and animated here.

Run: blender -b --python tools/art/gromdal.py -- OUT.glb [--preview PNG CLIP:FRAME ...]

The figure is 2.35 m tall and wrong in its proportions: a short hunched trunk on long
thin legs, arms that hang past the knees with long fingers, a small elongated head on a
stretched neck, its face pale (it catches the light of a door lamp or a camera) with two
eyes that glow and reflect in carved sockets, and a lipless mouth of needle teeth whose
jaw, modelled apart, drops open. The body is built from primitives placed along the
bones, fused by a voxel remesh, roughened by noise (displacement), decimated to the
triangle budget, weighted to the armature by bone heat; the head is modelled finer on its
own and rigid on its bones; all is painted by baking a procedural material into one
512x512 base-colour texture.

Clips (the names the game's animator states look up): Idle, Walk, Lean (leaning in at
a doorway), Lunge (at the camera). The same script makes the same model (vertex data
may differ in the last bits of a float between runs: Blender's threads).
"""
import math
import os
import sys

import bpy
import bmesh
from mathutils import Euler, Matrix, Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import paintkit  # noqa: E402
import rigkit  # noqa: E402

MAX_TRIANGLES = 7600
TEXTURE = 512
FPS = 30

# name, parent, head, tail, radius of the flesh around it (0: no flesh), in metres, the
# figure facing Blender's +Y while it is made (turned to glTF's front before the export).
BONES = [
    ("Root", None, (0, 0, 0), (0, 0.2, 0), 0),
    ("Hips", "Root", (0, 0, 1.30), (0, 0.02, 1.42), 0.13),
    ("Spine", "Hips", (0, 0.02, 1.42), (0, 0.06, 1.62), 0.12),
    ("Chest", "Spine", (0, 0.06, 1.62), (0, 0.14, 1.86), 0.15),
    ("Neck", "Chest", (0, 0.14, 1.86), (0, 0.26, 2.08), 0.045),
    ("Head", "Neck", (0, 0.26, 2.08), (0, 0.30, 2.36), 0),
    ("Jaw", "Head", (0, 0.28, 2.12), (0, 0.36, 2.04), 0),
]
for side, s in (("L", 1), ("R", -1)):
    BONES += [
        ("Shoulder." + side, "Chest", (0.04 * s, 0.12, 1.82), (0.22 * s, 0.12, 1.84), 0.07),
        ("UpperArm." + side, "Shoulder." + side, (0.22 * s, 0.12, 1.84), (0.30 * s, 0.14, 1.38), 0.05),
        ("Forearm." + side, "UpperArm." + side, (0.30 * s, 0.14, 1.38), (0.34 * s, 0.20, 0.86), 0.04),
        ("Hand." + side, "Forearm." + side, (0.34 * s, 0.20, 0.86), (0.35 * s, 0.22, 0.72), 0.035),
        ("Fingers." + side, "Hand." + side, (0.35 * s, 0.22, 0.72), (0.36 * s, 0.24, 0.50), 0.018),
        ("Thigh." + side, "Hips", (0.10 * s, 0.0, 1.30), (0.12 * s, 0.04, 0.70), 0.07),
        ("Shin." + side, "Thigh." + side, (0.12 * s, 0.04, 0.70), (0.12 * s, -0.02, 0.08), 0.045),
        ("Foot." + side, "Shin." + side, (0.12 * s, -0.02, 0.08), (0.13 * s, 0.20, 0.02), 0.04),
    ]


def model_body():
    """The fused, roughened, decimated flesh of the figure (one mesh object)."""
    parts = []
    for name, _, head, tail, radius in BONES:
        if radius > 0:
            parts.append(rigkit.limb(Vector(head), Vector(tail), radius, radius * 0.8))
    # A ribcage that shows through a thin skin, the hunch of the back.
    parts.append(rigkit.ellipsoid((0, 0.06, 1.72), (0.17, 0.12, 0.2), (10, 0, 0)))
    parts.append(rigkit.ellipsoid((0, -0.02, 1.80), (0.12, 0.1, 0.12), (0, 0, 0)))
    body = rigkit.join(parts, "Gromdal")
    rigkit.fuse(body, voxel=0.018)
    rigkit.roughen(body, strength=0.02, scale=0.045, seed=23)
    rigkit.decimate(body, 4200)
    return body


def model_head():
    """The skull and face (rigid on Head), carved sockets and a lipless mouth, the lower
    jaw apart (rigid on Jaw) so that it drops, needle teeth in both, a dark throat."""
    head = rigkit.join([
        rigkit.ellipsoid((0, 0.30, 2.23), (0.082, 0.105, 0.15), (-20, 0, 0)),   # the long skull
        rigkit.ellipsoid((0, 0.345, 2.19), (0.066, 0.05, 0.11), (-20, 0, 0)),   # the face
        rigkit.ellipsoid((0, 0.375, 2.27), (0.08, 0.032, 0.024), (0, 0, 0)),    # brow ridge
        rigkit.ellipsoid((0.05, 0.36, 2.2), (0.02, 0.022, 0.018), (0, 0, 0)),   # cheekbones
        rigkit.ellipsoid((-0.05, 0.36, 2.2), (0.02, 0.022, 0.018), (0, 0, 0)),
        rigkit.ellipsoid((0, 0.27, 2.1), (0.045, 0.05, 0.07), (-30, 0, 0)),     # the neck's top
    ], "GromdalHead")
    rigkit.fuse(head, voxel=0.0075)
    rigkit.carve(head, [rigkit.ellipsoid((0.038 * s, 0.41, 2.255), (0.024, 0.032, 0.021), (0, 0, 0))
                        for s in (1, -1)] +
                 [rigkit.ellipsoid((0, 0.385, 2.14), (0.05, 0.05, 0.011), (-15, 0, 0))])
    rigkit.decimate(head, 1700)
    jaw = rigkit.join([rigkit.ellipsoid((0, 0.33, 2.1), (0.052, 0.068, 0.026), (22, 0, 0))], "GromdalJaw")
    rigkit.fuse(jaw, voxel=0.0075)
    rigkit.decimate(jaw, 260)
    throat = rigkit.join([rigkit.ellipsoid((0, 0.33, 2.13), (0.045, 0.05, 0.03), (0, 0, 0), segments=10)],
                         "GromdalThroat")
    upper, lower = [], []
    for i in range(13):  # needles, long at the front
        a = math.radians(-72 + 12 * i)
        at = Vector((math.sin(a) * 0.045, 0.335 + math.cos(a) * 0.05, 0))
        length = 0.026 - 0.012 * abs(i - 6) / 6
        upper.append((at + Vector((0, 0, 2.147)), at + Vector((0, 0.006, 2.147 - length)), 0.004))
        lower.append((at * 0.97 + Vector((0, -0.004, 2.108)), at * 0.97 + Vector((0, 0.002, 2.108 + length * 0.8)),
                      0.0035))
    return head, jaw, throat, rigkit.spikes(upper, "TeethUp"), rigkit.spikes(lower, "TeethLow")


def model_eyes():
    eyes = []
    for s in (1, -1):
        eyes.append(rigkit.ellipsoid((0.038 * s, 0.395, 2.255), (0.018, 0.012, 0.014), (0, 0, 0), segments=10))
    return rigkit.join(eyes, "Eyes")


def painter(bone, co, n, part):
    """What the skin's ramp is multiplied by: the flesh as it is, the mouth, throat and
    sockets dark, the teeth yellowed."""
    if part in ("teeth_up", "teeth_low"):
        return (0.95, 0.85, 0.55)
    if part == "throat":
        return (0.04, 0.0, 0.0)
    if part in ("head", "jaw"):
        for s in (1, -1):
            if (Vector((0.038 * s, 0.4, 2.255)) - co).length < 0.03:
                return (0.02, 0.02, 0.02)
        if abs(co.x) < 0.05 and 2.128 < co.z < 2.152 and co.y > 0.34:
            return (0.1, 0.01, 0.01)
    return (1.0, 1.0, 1.0)


def paint_body(body, rig, parts):
    """Bakes the skin: pale, bruised flesh that darkens down the body, a pale face, the
    painted regions over it."""
    paintkit.paint_regions(body, rig, painter, parts=parts)

    def build(nodes, links, out_socket):
        mix = nodes.new("ShaderNodeMixRGB")
        mix.blend_type = "MULTIPLY"
        mix.inputs["Fac"].default_value = 1.0
        rigkit.skin_nodes(nodes, links, mix.inputs["Color1"])
        paint = nodes.new("ShaderNodeAttribute")
        paint.attribute_name = "Paint"
        links.new(paint.outputs["Color"], mix.inputs["Color2"])
        links.new(mix.outputs["Color"], out_socket)
    return paintkit.bake_variants(body, TEXTURE, [("Skin", build, dict(roughness=0.75))])


# The poses below give a bone's pitch as positive = bending forward (the trunk and head
# bowing, a limb swinging forward, the jaw opening). A bone's own X axis turns a bone that
# points up backward and one that points down forward, so the trunk's and arms' signs flip.
PITCH_SIGN = {"Hips": -1, "Spine": -1, "Chest": -1, "Neck": -1, "Head": -1, "Jaw": -1,
              "UpperArm": -1, "Forearm": -1, "Hand": -1, "Fingers": -1}


def animate(rig):
    clips = {}

    def key(action, frames, poses):
        for frame, pose in zip(frames, poses):
            for bone, euler in pose.items():
                pb = rig.pose.bones[bone]
                pb.rotation_mode = "QUATERNION"
                x = euler[0] * PITCH_SIGN.get(bone.split(".")[0], 1)
                pb.rotation_quaternion = Euler([math.radians(a) for a in (x,) + tuple(euler[1:])],
                                               "XYZ").to_quaternion()
                pb.keyframe_insert("rotation_quaternion", frame=frame, group=bone)
        return action

    def location(frames, values, bone="Root"):
        pb = rig.pose.bones[bone]
        for frame, v in zip(frames, values):
            pb.location = Vector(v)
            pb.keyframe_insert("location", frame=frame, group=bone)

    def clip(name, build):
        rigkit.reset_pose(rig)
        action = bpy.data.actions.new(name)
        rig.animation_data_create()
        rig.animation_data.action = action
        build()
        rigkit.push_to_nla(rig, action)
        clips[name] = action

    # Idle: a slow breath, the head twitching aside now and then, fingers curling. 4 s loop.
    def idle():
        f = [1, 30, 52, 56, 90, 121]
        hunch = {"Chest": (18, 0, 0), "Neck": (-10, 0, 0), "Shoulder.L": (0, 0, 0), "Shoulder.R": (0, 0, 0)}
        poses = []
        for i, frame in enumerate(f):
            breath = 3 * math.sin(i / (len(f) - 1) * 2 * math.pi)
            twitch = 24 if frame in (52,) else (-6 if frame == 56 else 0)
            poses.append({
                "Spine": (12 + breath, 0, 0), "Chest": (hunch["Chest"][0] + breath, 0, 0),
                "Neck": (-10, 0, 0), "Head": (-18, 0, twitch),
                "UpperArm.L": (4, 0, -4 - breath), "UpperArm.R": (4, 0, 4 + breath),
                "Forearm.L": (-10, 0, 0), "Forearm.R": (-10, 0, 0),
                "Fingers.L": (-20 - 2 * breath, 0, 0), "Fingers.R": (-20 + 2 * breath, 0, 0),
                "Jaw": (6 + breath, 0, 0),
            })
        key(None, f, poses)

    # Walk: a slow, dragging stride, the arms hanging and swinging late. 1.6 s loop;
    # the root moves forward 1.1 m a loop (root motion, the game may ignore it).
    def walk():
        f = [1, 13, 25, 37, 49]
        poses = []
        for i in range(len(f)):
            ph = i / 4 * 2 * math.pi
            sw = math.sin(ph)
            poses.append({
                "Hips": (0, 0, 6 * sw), "Spine": (16, 0, -4 * sw), "Chest": (18, 0, -6 * sw),
                "Neck": (-14, 0, 0), "Head": (-12, 0, 8 * sw),
                "Thigh.L": (28 * sw, 0, 0), "Thigh.R": (-28 * sw, 0, 0),
                "Shin.L": (-30 * max(0.0, -math.cos(ph)) - 6, 0, 0),
                "Shin.R": (-30 * max(0.0, math.cos(ph)) - 6, 0, 0),
                "Foot.L": (10 * sw, 0, 0), "Foot.R": (-10 * sw, 0, 0),
                "UpperArm.L": (-18 * math.sin(ph - 0.8), 0, -3), "UpperArm.R": (18 * math.sin(ph - 0.8), 0, 3),
                "Forearm.L": (-14, 0, 0), "Forearm.R": (-14, 0, 0),
                "Fingers.L": (-25, 0, 0), "Fingers.R": (-25, 0, 0),
            })
        key(None, f, poses)
        location(f, [(0, 0.0, 0.03 * abs(math.cos(i / 4 * 2 * math.pi))) for i in range(len(f))])

    # Lean: in at a doorway, the trunk bending far forward and the head turning on its
    # side, one hand reaching up the frame. 2 s, held at the end.
    def lean():
        f = [1, 20, 45, 61]
        k = [0.0, 0.55, 1.0, 1.0]
        poses = []
        for t in k:
            poses.append({
                "Spine": (14 + 26 * t, 0, 0), "Chest": (18 + 22 * t, 0, 6 * t),
                "Neck": (-10 - 20 * t, 0, 0), "Head": (-18 - 10 * t, 0, 40 * t),
                "UpperArm.L": (4 - 110 * t, 0, -4 - 20 * t), "Forearm.L": (-10 - 40 * t, 0, 0),
                "Fingers.L": (-20 + 25 * t, 0, 0), "Jaw": (6 + 10 * t, 0, 0),
                "Thigh.L": (8 * t, 0, 0), "Thigh.R": (8 * t, 0, 0), "Shin.L": (-10 * t, 0, 0),
                "Shin.R": (-10 * t, 0, 0),
            })
        key(None, f, poses)

    # Lunge: at the camera in under a second, the arms thrown forward, the jaw wide open;
    # held from 0.7 s on (the face close, the mouth open). 1.2 s.
    def lunge():
        f = [1, 6, 14, 22, 37]
        k = [0.0, -0.25, 0.8, 1.0, 1.0]
        poses = []
        for t in k:
            poses.append({
                "Spine": (12 + 28 * t, 0, 0), "Chest": (18 + 10 * t, 0, 0),
                "Neck": (-10 - 35 * t, 0, 0), "Head": (-18 - 15 * t, 0, 12 * t),
                "UpperArm.L": (4 - 85 * t, 0, -4 - 25 * t), "UpperArm.R": (4 - 85 * t, 0, 4 + 25 * t),
                "Forearm.L": (-10 - 20 * t, 0, 0), "Forearm.R": (-10 - 20 * t, 0, 0),
                "Fingers.L": (-20 + 30 * t, 0, 0), "Fingers.R": (-20 + 30 * t, 0, 0),
                "Jaw": (6 + 38 * max(t, 0.0), 0, 0),
                "Thigh.L": (30 * t, 0, 0), "Shin.L": (-20 * t, 0, 0), "Thigh.R": (-20 * t, 0, 0),
            })
        key(None, f, poses)
        location(f, [(0, 0.9 * t, -0.15 * max(t, 0.0)) for t in k])

    clip("Idle", idle)
    clip("Walk", walk)
    clip("Lean", lean)
    clip("Lunge", lunge)
    rig.animation_data.action = None
    rigkit.reset_pose(rig)
    return clips


def main():
    out = rigkit.output_path("gromdal.glb")
    rigkit.clear_scene(FPS)
    rig = rigkit.armature("Gromdal_Rig", BONES)
    body = model_body()
    rigkit.bind(body, rig, automatic=True)
    names = ("head", "jaw", "throat", "teeth_up", "teeth_low")
    parts = dict(zip(names, rigkit.merge(body, list(model_head()))))
    paint_body(body, rig, parts)
    eyes = model_eyes()
    rigkit.emissive_material(eyes, "Eyes", (1.0, 0.85, 0.55), strength=4.0, glossy=True)
    for name in names:
        rigkit.rigid(body, parts[name], "Jaw" if name in ("jaw", "teeth_low") else "Head")
    rigkit.bind_rigid(eyes, rig, "Head")
    animate(rig)
    rigkit.check_budget([body, eyes], rig, MAX_TRIANGLES, 64)
    request = paintkit.preview_request()
    if request:
        paintkit.render_preview(rig, request, target=(0, 0, 1.3), distance=4.6)
    rigkit.face_gltf_front(rig)
    rigkit.export_glb(out, rig)


main()
