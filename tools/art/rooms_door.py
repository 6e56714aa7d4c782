"""The door at the end of the rooms night: modelled, rigged, painted and animated here.

Run: blender -b --python tools/art/rooms_door.py -- OUT.glb [--preview PNG CLIP:FRAME ...]

A heavy old door of dark planks in its frame, 0.95 x 2.1 m, held by three rusted iron
bands, a small barred hatch at head height, a ring for a handle, its paint clawed
through in long scratches from the other side's floor up to the hatch. It swings on one
bone (Door) at its hinge edge, the frame on another (Frame).

It is made facing +Y (the side the player stands on); its root is on the floor at the
middle of the doorway. It opens away from the player.

Clips (30 fps): Open (a 3 s loop: standing open, creaking a little in a draught), Slam
(0.6 s: from open to shut in a quarter of a second, a bounce, still), Closed (shut).
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import animkit  # noqa: E402
import paintkit  # noqa: E402
import rigkit  # noqa: E402

TEXTURE = 512
FPS = 30
WIDTH, HEIGHT, THICK = 0.95, 2.1, 0.06
HINGE_X = -WIDTH / 2

BONES = [
    ("Root", None, (0, 0, 0), (0, 0.2, 0), 0),
    ("Frame", "Root", (0, 0, 0), (0, 0, 0.5), 0),
    ("Door", "Root", (HINGE_X, 0, 0), (HINGE_X, 0, 0.5), 0),
]


def boxes(specs, name):
    """Boxes from (centre, size) each, their edges bevelled a little."""
    bm = bmesh.new()
    for centre, size in specs:
        bmesh.ops.create_cube(bm, size=1.0, matrix=Matrix.Translation(Vector(centre)) @
                              Matrix.Diagonal((size[0], size[1], size[2], 1.0)))
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    m = obj.modifiers.new("Bevel", "BEVEL")
    m.width = 0.006
    m.segments = 2
    rigkit._apply(obj, m)
    return obj


def model_door():
    """The door's slab and its other pieces (iron bands, hatch, the hatch's dark, the
    ring, the frame), as separate objects."""
    slab = boxes([((0, 0, HEIGHT / 2), (WIDTH - 0.01, THICK, HEIGHT - 0.01))], "Door")
    iron = boxes([((0, THICK / 2 + 0.006, z), (WIDTH - 0.04, 0.012, 0.07)) for z in (0.3, 1.05, 1.8)], "Iron")
    y = THICK / 2 + 0.01
    hatch = boxes([((0, y, 1.55), (0.26, 0.02, 0.03)), ((0, y, 1.33), (0.26, 0.02, 0.03)),
                   ((-0.115, y, 1.44), (0.03, 0.02, 0.25)), ((0.115, y, 1.44), (0.03, 0.02, 0.25))] +
                  [((x, y + 0.002, 1.44), (0.012, 0.014, 0.2)) for x in (-0.05, 0.0, 0.05)], "Hatch")
    hole = boxes([((0, THICK / 2 + 0.001, 1.44), (0.2, 0.002, 0.19))], "HatchDark")
    ring = bpy.data.meshes.new("Ring")
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=10, radius1=0.045, radius2=0.045, depth=0.012,
                          matrix=Matrix.Translation((0.36, THICK / 2 + 0.02, 1.0)) @
                          Matrix.Rotation(math.pi / 2, 4, "X"))
    bm.to_mesh(ring)
    bm.free()
    ring_obj = bpy.data.objects.new("Ring", ring)
    bpy.context.scene.collection.objects.link(ring_obj)
    frame = boxes([((HINGE_X - 0.06, 0, HEIGHT / 2 + 0.04), (0.1, 0.16, HEIGHT + 0.08)),
                   ((-HINGE_X + 0.06, 0, HEIGHT / 2 + 0.04), (0.1, 0.16, HEIGHT + 0.08)),
                   ((0, 0, HEIGHT + 0.07), (WIDTH + 0.22, 0.16, 0.1))], "DoorFrame")
    return slab, {"iron": iron, "hatch": hatch, "hole": hole, "ring": ring_obj, "frame": frame}


# Each piece's colour ("" is the slab), linear.
COLOURS = {"": (0.12, 0.07, 0.045), "iron": (0.035, 0.026, 0.022), "hatch": (0.07, 0.04, 0.025),
           "hole": (0.003, 0.003, 0.003), "ring": (0.06, 0.035, 0.02), "frame": (0.05, 0.035, 0.025)}


def _multiply(nodes, links, a, b, fac):
    m = nodes.new("ShaderNodeMixRGB")
    m.blend_type = "MULTIPLY"
    m.inputs["Fac"].default_value = fac
    links.new(a, m.inputs["Color1"])
    links.new(b, m.inputs["Color2"])
    return m.outputs["Color"]


def wood_nodes(nodes, links, out_socket):
    """The pieces' colours; the wood in planks of stepped shades with a stretched grain,
    grimed, and clawed by pale diagonal strokes between knee and hatch height."""
    coord = nodes.new("ShaderNodeTexCoord")
    xyz = nodes.new("ShaderNodeSeparateXYZ")
    links.new(coord.outputs["Object"], xyz.inputs[0])
    paint = nodes.new("ShaderNodeAttribute")
    paint.attribute_name = "Paint"
    planks = nodes.new("ShaderNodeTexWave")
    planks.wave_type = "BANDS"
    planks.bands_direction = "X"
    planks.wave_profile = "SAW"
    planks.inputs["Scale"].default_value = 3.0
    links.new(coord.outputs["Object"], planks.inputs["Vector"])
    seams = nodes.new("ShaderNodeValToRGB")  # dark seams between the planks
    seams.color_ramp.interpolation = "CONSTANT"
    seams.color_ramp.elements[0].color = (1, 1, 1, 1)
    seams.color_ramp.elements[1].position = 0.95
    seams.color_ramp.elements[1].color = (0.15, 0.15, 0.15, 1)
    links.new(planks.outputs["Fac"], seams.inputs["Fac"])
    grain = nodes.new("ShaderNodeTexNoise")
    grain.inputs["Scale"].default_value = 6.0
    grain.inputs["Detail"].default_value = 10.0
    stretch = nodes.new("ShaderNodeMapping")
    stretch.inputs["Scale"].default_value = (14.0, 14.0, 0.6)
    links.new(coord.outputs["Object"], stretch.inputs["Vector"])
    links.new(stretch.outputs["Vector"], grain.inputs["Vector"])
    dirt = nodes.new("ShaderNodeTexNoise")
    dirt.inputs["Scale"].default_value = 3.0
    dirt.inputs["Detail"].default_value = 6.0
    links.new(coord.outputs["Object"], dirt.inputs["Vector"])
    colour = _multiply(nodes, links, paint.outputs["Color"], seams.outputs["Color"], 1.0)
    colour = _multiply(nodes, links, colour, grain.outputs["Color"], 0.6)
    colour = _multiply(nodes, links, colour, dirt.outputs["Color"], 0.5)
    claws = nodes.new("ShaderNodeTexWave")
    claws.wave_type = "BANDS"
    claws.bands_direction = "DIAGONAL"
    claws.inputs["Scale"].default_value = 5.0
    claws.inputs["Distortion"].default_value = 0.8
    links.new(coord.outputs["Object"], claws.inputs["Vector"])
    strokes = nodes.new("ShaderNodeValToRGB")
    strokes.color_ramp.elements[0].position = 0.95
    strokes.color_ramp.elements[0].color = (0, 0, 0, 1)
    strokes.color_ramp.elements[1].position = 0.985
    strokes.color_ramp.elements[1].color = (0.3, 0.26, 0.2, 1)
    links.new(claws.outputs["Fac"], strokes.inputs["Fac"])
    def hump(axis, low, high):
        """1 in the middle of low .. high along axis, 0 at its ends and beyond."""
        span = nodes.new("ShaderNodeMapRange")
        span.inputs["From Min"].default_value = low
        span.inputs["From Max"].default_value = high
        links.new(xyz.outputs[axis], span.inputs["Value"])
        ping = nodes.new("ShaderNodeMath")
        ping.operation = "PINGPONG"
        ping.inputs[1].default_value = 0.5
        links.new(span.outputs["Result"], ping.inputs[0])
        twice = nodes.new("ShaderNodeMath")
        twice.operation = "MULTIPLY"
        twice.inputs[1].default_value = 2.0
        links.new(ping.outputs[0], twice.inputs[0])
        return twice.outputs[0]
    slab = nodes.new("ShaderNodeAttribute")  # 1 on the slab alone: the claws are in the wood
    slab.attribute_name = "Slab"
    where = _multiply(nodes, links, hump("Z", 0.35, 1.35), hump("X", -0.32, 0.22), 1.0)
    where = _multiply(nodes, links, where, slab.outputs["Color"], 1.0)
    scale = nodes.new("ShaderNodeMath")
    scale.operation = "MULTIPLY"
    scale.inputs[1].default_value = 1.0
    links.new(where, scale.inputs[0])
    masked = _multiply(nodes, links, strokes.outputs["Color"], scale.outputs[0], 1.0)
    add = nodes.new("ShaderNodeMixRGB")
    add.blend_type = "ADD"
    add.inputs["Fac"].default_value = 1.0
    links.new(colour, add.inputs["Color1"])
    links.new(masked, add.inputs["Color2"])
    links.new(add.outputs["Color"], out_socket)


def main():
    out = rigkit.output_path("rooms_door.glb")
    rigkit.clear_scene(FPS)
    rig = rigkit.armature("RoomsDoor_Rig", BONES)
    door, pieces = model_door()
    parts = dict(zip(pieces, rigkit.merge(door, list(pieces.values()))))
    frame_range = parts["frame"]
    door_range = range(0, frame_range.start)
    paintkit.paint_regions(door, rig, lambda bone, co, n, part: COLOURS[part], parts=parts)
    paintkit.paint_regions(door, rig, lambda bone, co, n, part: (1, 1, 1) if part == "" else (0, 0, 0),
                           attribute="Slab", parts=parts)
    paintkit.bake_variants(door, TEXTURE, [("DoorWood", wood_nodes, dict(roughness=0.85))])
    door.parent = rig
    door.modifiers.new("Armature", "ARMATURE").object = rig
    rigkit.rigid(door, door_range, "Door")
    rigkit.rigid(door, frame_range, "Frame")
    open_pose = {"Door": (0, 0, -100)}
    slam = [(1, open_pose, None), (8, {"Door": (0, 0, 0)}, None), (10, {"Door": (0, 0, -7)}, None),
            (13, {"Door": (0, 0, 0)}, None), (15, {"Door": (0, 0, -1.5)}, None), (17, {"Door": (0, 0, 0)}, None),
            (19, {"Door": (0, 0, 0)}, None)]
    animkit.make_clips(rig, {
        "Open": [(1, open_pose, None), (40, {"Door": (0, 0, -96)}, None), (60, {"Door": (0, 0, -98.5)}, None),
                 (91, open_pose, None)],
        "Slam": slam,
        "Closed": [(1, {"Door": (0, 0, 0)}, None), (31, {"Door": (0, 0, 0)}, None)],
    })
    rigkit.check_budget([door], rig, 8000, 60)
    request = paintkit.preview_request()
    if request:
        paintkit.render_preview(rig, request, target=(0, 0, 1.05), distance=4.0)
    rigkit.face_gltf_front(rig)
    rigkit.export_glb(out, rig)


main()
