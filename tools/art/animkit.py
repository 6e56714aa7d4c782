"""Clips keyed by code: poses written as turns about the figure's own axes.

A pose is a table bone -> (x, y, z) in degrees, turns about the armature's axes as the
figure stands at rest (made facing Blender's +Y): X runs to the figure's side (a limb
that hangs down swings forward with +x, a bone that points up tips back with +x), Y is
the figure's forward axis (a roll to the side), Z is up (a turn of the head to the side).
The turn is applied in the bone's parent's frame, so a bowed chest carries the neck and
head with it. A clip is a list of keys (frame, pose, moves): the moves are None, the root's offset in
metres, or a table bone -> offset (the hips lowered to sit);
bones missing from a key are at rest there.
"""
import math

import bpy
from mathutils import Euler, Quaternion, Vector

import rigkit


def _local(rig, bone, euler_degrees):
    rest = rig.data.bones[bone].matrix_local.to_quaternion()
    turn = Euler([math.radians(a) for a in euler_degrees], "XYZ").to_quaternion()
    return rest.inverted() @ turn @ rest


def _key_clip(rig, keys, bones):
    last = {}
    for frame, pose, root in keys:
        for bone in bones:
            pb = rig.pose.bones[bone]
            q = _local(rig, bone, pose.get(bone, (0, 0, 0)))
            # Keep neighbouring keys on the same side of the sphere: no spin through 360.
            if bone in last and last[bone].dot(q) < 0:
                q = Quaternion((-q.w, -q.x, -q.y, -q.z))
            last[bone] = q
            pb.rotation_quaternion = q
            pb.keyframe_insert("rotation_quaternion", frame=frame, group=bone)
        for bone, offset in _offsets(root).items():
            pb = rig.pose.bones[bone]
            rest = rig.data.bones[bone].matrix_local.to_quaternion()
            pb.location = rest.inverted() @ Vector(offset)
            pb.keyframe_insert("location", frame=frame, group=bone)


def _offsets(root):
    """A key's moves: None, an offset of the root, or a table bone -> offset."""
    if root is None:
        return {}
    if isinstance(root, dict):
        return root
    return {"Root": root}


def make_clips(rig, clips):
    """clips: name -> keys. Each becomes an action on its own NLA track (one glTF
    animation each)."""
    rig.animation_data_create()
    for name, keys in clips.items():
        rigkit.reset_pose(rig)
        action = bpy.data.actions.new(name)
        rig.animation_data.action = action
        # Every bone is keyed in every clip, so no clip leaves a bone where another put it.
        bones = [b.name for b in rig.data.bones]
        moved = sorted({b for _, _, root in keys for b in _offsets(root)})
        # A bone moved at one key is keyed at every key (at rest where a key omits it).
        keys = [(f, p, {b: _offsets(r).get(b, (0, 0, 0)) for b in moved}) for f, p, r in keys]
        _key_clip(rig, keys, bones)
        rigkit.push_to_nla(rig, action)
    rig.animation_data.action = None
    rigkit.reset_pose(rig)


def cycle(frames, period, make):
    """Keys of a loop: make(phase in 0..2 pi) -> (pose, root), at `frames` evenly spaced
    keys over `period` frames, the last key equal to the first."""
    keys = []
    for i in range(frames + 1):
        ph = (i % frames) / frames * 2 * math.pi
        pose, root = make(ph)
        keys.append((1 + round(i * period / frames), pose, root))
    return keys


def blend(a, b, t):
    """The pose a part of the way t from pose a to pose b (per angle, linear)."""
    out = {}
    for bone in set(a) | set(b):
        pa, pb = a.get(bone, (0, 0, 0)), b.get(bone, (0, 0, 0))
        out[bone] = tuple(x + (y - x) * t for x, y in zip(pa, pb))
    return out


def mirror(pose):
    """The pose seen in a mirror: .L and .R swapped, the side turns (y, z) negated."""
    out = {}
    for bone, (x, y, z) in pose.items():
        if bone.endswith(".L"):
            bone = bone[:-2] + ".R"
        elif bone.endswith(".R"):
            bone = bone[:-2] + ".L"
        out[bone] = (x, -y, -z)
    return out


def sides(pose_left, extra=None):
    """A pose of the .L bones given, mirrored to .R, with the extra bones as they are."""
    out = dict(pose_left)
    out.update(mirror({b: v for b, v in pose_left.items() if b.endswith(".L")}))
    out.update(extra or {})
    return out
