"""What every model script of tools/art shares, on Blender's Python API (3.4).

Shapes are placed as ellipsoids (a matrix each) and built into one mesh, fused by a voxel
remesh, roughened by noise, decimated to a budget; textures are baked from procedural
node trees into images packed into the file; armatures are built from a table of bones
and the flesh is weighted by bone heat, with every vertex bone heat missed given to its
nearest bone. Modifiers are applied through evaluated copies, so no step depends on the
user interface's context.
"""
import math
import os
import sys
import tempfile

import bpy
import bmesh
from mathutils import Euler, Matrix, Vector


def output_path(default):
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return argv[0] if argv else default


def clear_scene(fps):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = fps
    scene.frame_start = 1
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 1
    scene.cycles.use_denoising = False  # Debian's build has no denoiser: it would bake black


def _link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj


def _activate(obj):
    for o in bpy.context.scene.objects:
        o.select_set(False)
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj


# Shapes -------------------------------------------------------------------------------

def ellipsoid(center, radii, euler_degrees, segments=16):
    """A placed shape: the unit sphere's matrix (and its resolution)."""
    rot = Euler([math.radians(a) for a in euler_degrees], "XYZ").to_matrix().to_4x4()
    scale = Matrix.Diagonal((radii[0], radii[1], radii[2], 1.0))
    return (Matrix.Translation(Vector(center)) @ rot @ scale, segments)


def limb(head, tail, radius_head, radius_tail):
    """A spindle from head to tail, a little thicker at the head (the remesh rounds it)."""
    axis = tail - head
    length = axis.length
    rot = axis.normalized().to_track_quat("Z", "Y").to_matrix().to_4x4()
    r = (radius_head + radius_tail) * 0.5
    scale = Matrix.Diagonal((r, r, length * 0.5 + r * 0.6, 1.0))
    return (Matrix.Translation((head + tail) * 0.5) @ rot @ scale, 14)


def join(shapes, name):
    bm = bmesh.new()
    for matrix, segments in shapes:
        bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=max(6, segments // 2 + 2), radius=1.0,
                                  matrix=matrix)
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return _link(bpy.data.objects.new(name, mesh))


def _apply(obj, modifier):
    """Applies one modifier by replacing the mesh with the evaluated one."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    evaluated = obj.evaluated_get(depsgraph)
    mesh = bpy.data.meshes.new_from_object(evaluated)
    obj.modifiers.remove(modifier)
    old = obj.data
    obj.data = mesh
    bpy.data.meshes.remove(old)


def fuse(obj, voxel):
    m = obj.modifiers.new("Fuse", "REMESH")
    m.mode = "VOXEL"
    m.voxel_size = voxel
    m.adaptivity = 0.0
    _apply(obj, m)


def roughen(obj, strength, scale, seed):
    """Displaces the surface along its normals by clouds noise (seed: its offset)."""
    tex = bpy.data.textures.new(obj.name + "Noise", "CLOUDS")
    tex.noise_scale = scale
    tex.noise_depth = 3
    tex.noise_basis = "BLENDER_ORIGINAL"
    empty = _link(bpy.data.objects.new(obj.name + "NoiseOrigin", None))
    empty.location = (seed * 0.37, seed * 0.11, seed * 0.23)
    m = obj.modifiers.new("Roughen", "DISPLACE")
    m.texture = tex
    m.texture_coords = "OBJECT"
    m.texture_coords_object = empty
    m.strength = strength
    m.mid_level = 0.5
    _apply(obj, m)
    bpy.data.objects.remove(empty)


def spikes(specs, name, sides=4):
    """Cones from a base to a tip (teeth, claws): (base, tip, radius) each, a few
    triangles apiece."""
    bm = bmesh.new()
    for base, tip, radius in specs:
        base, tip = Vector(base), Vector(tip)
        axis = tip - base
        rot = axis.normalized().to_track_quat("Z", "Y").to_matrix().to_4x4()
        matrix = Matrix.Translation((base + tip) * 0.5) @ rot
        bmesh.ops.create_cone(bm, cap_ends=True, segments=sides, radius1=radius, radius2=0.0,
                              depth=axis.length, matrix=matrix)
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return _link(bpy.data.objects.new(name, mesh))


def flesh(bones, taper=0.8):
    """The limbs of a bone table (name, parent, head, tail, radius): a spindle along every
    bone with flesh (radius above 0)."""
    return [limb(Vector(head), Vector(tail), radius, radius * taper)
            for _, _, head, tail, radius in bones if radius > 0]


def carve(obj, shapes):
    """Cuts the placed shapes out of obj (eye sockets, a mouth): a boolean difference."""
    cutter = join(shapes, obj.name + "Cutter")
    m = obj.modifiers.new("Carve", "BOOLEAN")
    m.operation = "DIFFERENCE"
    m.solver = "EXACT"
    m.use_self = True  # the cutting shapes may overlap one another (a grin of many)
    m.object = cutter
    _apply(obj, m)
    bpy.data.objects.remove(cutter)


def merge(base, others):
    """Joins the other objects' meshes into base (no fusing: each keeps its surface).
    Returns each other's vertex index range in the joined mesh, in order."""
    ranges = []
    for o in others:
        start = len(base.data.vertices)
        bm = bmesh.new()
        bm.from_mesh(base.data)
        bm.from_mesh(o.data)
        bm.to_mesh(base.data)
        bm.free()
        ranges.append(range(start, len(base.data.vertices)))
        bpy.data.objects.remove(o)
    return ranges


def rigid(obj, indices, bone):
    """Gives the vertices wholly to one bone (a skull, a jaw), taking them from every
    other group."""
    indices = list(indices)
    for g in obj.vertex_groups:
        if g.name != bone:
            g.remove(indices)
    group = obj.vertex_groups.get(bone) or obj.vertex_groups.new(name=bone)
    group.add(indices, 1.0, "REPLACE")


def graded(obj, indices, upper, lower, z_top, z_bottom):
    """Shares the vertices between two bones by height: wholly upper's at z_top and above,
    wholly lower's at z_bottom and below (long hair: held by the head at the scalp, hanging
    from the chest at its tips)."""
    indices = list(indices)
    for g in obj.vertex_groups:
        if g.name not in (upper, lower):
            g.remove(indices)
    up = obj.vertex_groups.get(upper) or obj.vertex_groups.new(name=upper)
    down = obj.vertex_groups.get(lower) or obj.vertex_groups.new(name=lower)
    for i in indices:
        z = obj.data.vertices[i].co.z
        t = max(0.0, min(1.0, (z - z_bottom) / (z_top - z_bottom)))
        up.add([i], t, "REPLACE")
        down.add([i], 1.0 - t, "REPLACE")


def triangles(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)


def decimate(obj, target):
    m = obj.modifiers.new("Triangulate", "TRIANGULATE")
    _apply(obj, m)
    count = triangles(obj)
    if count > target:
        m = obj.modifiers.new("Decimate", "DECIMATE")
        m.decimate_type = "COLLAPSE"
        m.ratio = target / count
        m.use_collapse_triangulate = True
        _apply(obj, m)


def smooth_normals(obj):
    for p in obj.data.polygons:
        p.use_smooth = True


def unwrap(obj):
    _activate(obj)
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.smart_project(angle_limit=math.radians(66), island_margin=0.01)
    bpy.ops.object.mode_set(mode="OBJECT")


# Materials ------------------------------------------------------------------------------

def skin_nodes(nodes, links, out_socket):
    """Pale flesh: bruised blotches, darker down the body and in the folds, the face the
    palest so that it catches the light. Object space, metres (Blender Z up)."""
    coord = nodes.new("ShaderNodeTexCoord")
    xyz = nodes.new("ShaderNodeSeparateXYZ")
    links.new(coord.outputs["Object"], xyz.inputs[0])
    # Height ramp: the legs darkest, the head palest.
    height = nodes.new("ShaderNodeMapRange")
    height.inputs["From Min"].default_value = 0.3
    height.inputs["From Max"].default_value = 2.2
    links.new(xyz.outputs["Z"], height.inputs["Value"])
    ramp = nodes.new("ShaderNodeValToRGB")
    ramp.color_ramp.elements[0].color = (0.025, 0.024, 0.022, 1)
    ramp.color_ramp.elements[1].position = 0.78
    ramp.color_ramp.elements[1].color = (0.16, 0.15, 0.13, 1)
    face = ramp.color_ramp.elements.new(0.93)
    face.color = (0.78, 0.76, 0.70, 1)
    links.new(height.outputs["Result"], ramp.inputs["Fac"])
    # Blotches and veins.
    noise = nodes.new("ShaderNodeTexNoise")
    noise.inputs["Scale"].default_value = 9.0
    noise.inputs["Detail"].default_value = 6.0
    links.new(coord.outputs["Object"], noise.inputs["Vector"])
    veins = nodes.new("ShaderNodeTexVoronoi")
    veins.feature = "DISTANCE_TO_EDGE"
    veins.inputs["Scale"].default_value = 14.0
    links.new(coord.outputs["Object"], veins.inputs["Vector"])
    vein_ramp = nodes.new("ShaderNodeValToRGB")
    vein_ramp.color_ramp.elements[0].color = (0.25, 0.08, 0.08, 1)
    vein_ramp.color_ramp.elements[1].position = 0.035
    vein_ramp.color_ramp.elements[1].color = (1, 1, 1, 1)
    links.new(veins.outputs["Distance"], vein_ramp.inputs["Fac"])
    bruise = nodes.new("ShaderNodeMixRGB")
    bruise.blend_type = "MULTIPLY"
    bruise.inputs["Fac"].default_value = 0.55
    links.new(ramp.outputs["Color"], bruise.inputs["Color1"])
    links.new(noise.outputs["Color"], bruise.inputs["Color2"])
    veined = nodes.new("ShaderNodeMixRGB")
    veined.blend_type = "MULTIPLY"
    veined.inputs["Fac"].default_value = 0.7
    links.new(bruise.outputs["Color"], veined.inputs["Color1"])
    links.new(vein_ramp.outputs["Color"], veined.inputs["Color2"])
    links.new(veined.outputs["Color"], out_socket)


def bake_image(obj, name, size, build_nodes):
    """Bakes build_nodes' colour on obj's UVs into a size x size image (an emission bake:
    the colour as it is, no light), stored as a JPEG (a fraction of a PNG's size for noisy
    paint; the engine decodes both) and packed, so the exporter writes those bytes."""
    image = bpy.data.images.new(name + "Bake", size, size, alpha=False)
    mat = bpy.data.materials.new(name + "Bake")
    mat.use_nodes = True
    nodes, links = mat.node_tree.nodes, mat.node_tree.links
    nodes.clear()
    out = nodes.new("ShaderNodeOutputMaterial")
    emit = nodes.new("ShaderNodeEmission")
    links.new(emit.outputs[0], out.inputs["Surface"])
    build_nodes(nodes, links, emit.inputs["Color"])
    target = nodes.new("ShaderNodeTexImage")
    target.image = image
    nodes.active = target
    obj.data.materials.clear()
    obj.data.materials.append(mat)
    _activate(obj)
    bpy.context.scene.render.bake.margin = 6
    bpy.ops.object.bake(type="EMIT")
    settings = bpy.context.scene.render.image_settings
    settings.file_format = "JPEG"
    settings.quality = 82
    settings.color_mode = "RGB"
    path = os.path.join(tempfile.mkdtemp(), name + ".jpg")
    image.save_render(path, scene=bpy.context.scene)
    bpy.data.images.remove(image)
    obj.data.materials.clear()
    bpy.data.materials.remove(mat)
    baked = bpy.data.images.load(path)
    baked.name = name + "BaseColor"
    baked.pack()
    print("rigkit: %s baked, %d bytes" % (baked.name, os.path.getsize(path)))
    return baked


def textured_material(name, image, roughness=0.75, metallic=0.0, emission=None):
    """The exported material: the baked colour, rough by default; emission (r, g, b,
    strength) for a faint glow of the whole surface."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes, links = mat.node_tree.nodes, mat.node_tree.links
    bsdf = nodes["Principled BSDF"]
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = image
    links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if emission:
        bsdf.inputs["Emission"].default_value = (emission[0], emission[1], emission[2], 1)
        bsdf.inputs["Emission Strength"].default_value = emission[3]
    return mat


def emissive_material(obj, name, color, strength, glossy):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (0.02, 0.02, 0.02, 1)
    bsdf.inputs["Emission"].default_value = (color[0], color[1], color[2], 1)
    bsdf.inputs["Emission Strength"].default_value = strength
    if glossy:
        bsdf.inputs["Metallic"].default_value = 1.0
        bsdf.inputs["Roughness"].default_value = 0.05
    obj.data.materials.clear()
    obj.data.materials.append(mat)
    smooth_normals(obj)
    return mat


# Rigging --------------------------------------------------------------------------------

def armature(name, bones):
    data = bpy.data.armatures.new(name)
    rig = _link(bpy.data.objects.new(name, data))
    _activate(rig)
    bpy.ops.object.mode_set(mode="EDIT")
    for bone_name, parent, head, tail, radius in bones:
        b = data.edit_bones.new(bone_name)
        b.head = head
        b.tail = tail
        if parent:
            b.parent = data.edit_bones[parent]
        # The root carries the figure (root motion) and no flesh.
        b.use_deform = parent is not None
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def _nearest_bone(rig, co):
    best, best_d = None, 1e9
    for b in rig.data.bones:
        if not b.use_deform:
            continue
        a, c = b.head_local, b.tail_local
        ab = c - a
        t = max(0.0, min(1.0, (co - a).dot(ab) / max(ab.length_squared, 1e-9)))
        d = (a + ab * t - co).length
        if d < best_d:
            best, best_d = b.name, d
    return best


def bind(obj, rig, automatic=True):
    """Parents obj to rig, weighted by bone heat; vertices it leaves bare go to their
    nearest bone whole."""
    for o in bpy.context.scene.objects:
        o.select_set(False)
    obj.select_set(True)
    rig.select_set(True)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.parent_set(type="ARMATURE_AUTO" if automatic else "ARMATURE_NAME")
    groups = {g.index: g for g in obj.vertex_groups}
    bare = 0
    for v in obj.data.vertices:
        if sum(g.weight for g in v.groups) < 1e-4:
            name = _nearest_bone(rig, v.co)
            group = obj.vertex_groups.get(name) or obj.vertex_groups.new(name=name)
            group.add([v.index], 1.0, "REPLACE")
            bare += 1
    print("rigkit: %s: %d vertices weighted to their nearest bone" % (obj.name, bare))


def bind_rigid(obj, rig, bone):
    group = obj.vertex_groups.new(name=bone)
    group.add([v.index for v in obj.data.vertices], 1.0, "REPLACE")
    obj.parent = rig
    m = obj.modifiers.new("Armature", "ARMATURE")
    m.object = rig


def reset_pose(rig):
    for pb in rig.pose.bones:
        pb.rotation_mode = "QUATERNION"
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)
        pb.scale = (1, 1, 1)


def push_to_nla(rig, action):
    """One NLA track per clip: the exporter writes each track as its own animation."""
    action.use_fake_user = True
    track = rig.animation_data.nla_tracks.new()
    track.name = action.name
    track.strips.new(action.name, int(action.frame_range[0]), action)
    rig.animation_data.action = None


def check_budget(objects, rig, max_triangles, max_bones):
    tris = sum(triangles(o) for o in objects)
    bones = len(rig.data.bones)
    print("rigkit: %d triangles, %d bones" % (tris, bones))
    if tris > max_triangles or bones > max_bones:
        raise SystemExit("rigkit: over budget (%d > %d triangles or %d > %d bones)"
                         % (tris, max_triangles, bones, max_bones))


def face_gltf_front(rig):
    """A figure made facing Blender's +Y is turned to face -Y, which the exporter writes as
    glTF's front (+Z). The turn is the armature's own transform, above the bones, so the
    poses keyed in the bones' frames stay as they were."""
    rig.rotation_mode = "XYZ"
    rig.rotation_euler = (0.0, 0.0, math.pi)


def export_glb(path, rig):
    for o in bpy.context.scene.objects:
        o.select_set(o == rig or o.parent == rig)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True, export_yup=True,
                              export_apply=False, export_animations=True, export_skins=True,
                              export_nla_strips=True, export_force_sampling=True, export_optimize_animation_size=True, export_colors=False,
                              export_extras=False, export_cameras=False, export_lights=False)
