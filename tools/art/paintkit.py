"""Painting by code: colours laid on the flesh by region, baked with grime into textures,
outfits as glTF material variants, and a preview still of a posed figure.

A region painter is a function (nearest bone name, vertex position, normal, piece) -> RGB in
linear colour; it fills a colour attribute ("Paint", or one per outfit) on the mesh, which the bake mixes with
noise (blotches, grime in the folds, scratches) into a base-colour image.
"""
import math
import sys

import bpy
from mathutils import Vector

import rigkit


_NEAREST = {}


def paint_regions(obj, rig, painter, attribute="Paint", parts=None):
    """parts: name -> vertex index range of the pieces merged into obj (rigkit.merge);
    the painter's fourth argument is the piece a vertex belongs to ("" for the body)."""
    mesh = obj.data
    part_of = [""] * len(mesh.vertices)
    for part, indices in (parts or {}).items():
        for i in indices:
            part_of[i] = part
    attr = mesh.color_attributes.new(attribute, "FLOAT_COLOR", "POINT")
    key = (obj.name, len(mesh.vertices))
    if key not in _NEAREST:  # the same for every outfit of one mesh
        _NEAREST[key] = [rigkit._nearest_bone(rig, v.co) for v in mesh.vertices]
    bones = _NEAREST[key]
    for v in mesh.vertices:
        bone = bones[v.index]
        r, g, b = painter(bone, v.co, v.normal, part_of[v.index])
        attr.data[v.index].color = (r, g, b, 1.0)


def grime_nodes(scale=1.0, grime=0.5, scratches=0.0, attribute="Paint"):
    """A bake tree: the painted regions, multiplied by blotches and darkened dirt noise,
    with pale scratches if asked. Returns a build_nodes function for bake_images."""
    def build(nodes, links, out_socket):
        paint = nodes.new("ShaderNodeAttribute")
        paint.attribute_name = attribute
        coord = nodes.new("ShaderNodeTexCoord")
        noise = nodes.new("ShaderNodeTexNoise")
        noise.inputs["Scale"].default_value = 7.0 * scale
        noise.inputs["Detail"].default_value = 8.0
        noise.inputs["Roughness"].default_value = 0.62
        links.new(coord.outputs["Object"], noise.inputs["Vector"])
        ramp = nodes.new("ShaderNodeValToRGB")
        ramp.color_ramp.elements[0].position = 0.3
        ramp.color_ramp.elements[0].color = (1 - grime, 1 - grime, 1 - grime * 0.9, 1)
        ramp.color_ramp.elements[1].position = 0.7
        ramp.color_ramp.elements[1].color = (1.0, 1.0, 1.0, 1)
        links.new(noise.outputs["Fac"], ramp.inputs["Fac"])
        mix = nodes.new("ShaderNodeMixRGB")
        mix.blend_type = "MULTIPLY"
        mix.inputs["Fac"].default_value = 1.0
        links.new(paint.outputs["Color"], mix.inputs["Color1"])
        links.new(ramp.outputs["Color"], mix.inputs["Color2"])
        last = mix.outputs["Color"]
        if scratches > 0:
            wave = nodes.new("ShaderNodeTexVoronoi")
            wave.feature = "DISTANCE_TO_EDGE"
            wave.inputs["Scale"].default_value = 22.0 * scale
            links.new(coord.outputs["Object"], wave.inputs["Vector"])
            sr = nodes.new("ShaderNodeValToRGB")
            sr.color_ramp.elements[0].color = (scratches, scratches, scratches, 1)
            sr.color_ramp.elements[1].position = 0.02
            sr.color_ramp.elements[1].color = (0, 0, 0, 1)
            links.new(wave.outputs["Distance"], sr.inputs["Fac"])
            add = nodes.new("ShaderNodeMixRGB")
            add.blend_type = "ADD"
            add.inputs["Fac"].default_value = 1.0
            links.new(last, add.inputs["Color1"])
            links.new(sr.outputs["Color"], add.inputs["Color2"])
            last = add.outputs["Color"]
        links.new(last, out_socket)
    return build


def bake_variants(obj, size, variants):
    """variants: list of (name, build_nodes, material settings dict). Unwraps obj once,
    bakes each variant's paint into its own image and material. The first is the mesh's
    material; with more than one, every one is a glTF material variant of that name (the
    skin shop's outfits), mapped on the mesh's only material slot."""
    rigkit.unwrap(obj)
    mats = []
    for name, build, settings in variants:
        image = rigkit.bake_image(obj, name, size, build)
        mats.append(rigkit.textured_material(name, image, **settings))
    obj.data.materials.clear()
    obj.data.materials.append(mats[0])
    rigkit.smooth_normals(obj)
    if len(mats) > 1:
        bpy.context.preferences.addons["io_scene_gltf2"].preferences.KHR_materials_variants_ui = True
        scene = bpy.data.scenes[0]
        for i, (name, _, _) in enumerate(variants):
            v = scene.gltf2_KHR_materials_variants_variants.add()
            v.variant_idx = i
            v.name = name
        for i, mat in enumerate(mats):
            prim = obj.data.gltf2_variant_mesh_data.add()
            prim.material_slot_index = 0
            prim.material = mat
            pointer = prim.variants.add()
            pointer.variant.variant_idx = i
        default = obj.data.gltf2_variant_default_materials.add()
        default.material_slot_index = 0
        default.default_material = mats[0]
    return mats


def map_variant(obj, variant_names, mats):
    """Maps a further mesh (eyes, teeth) to the same variants: mats[i] in variant i."""
    for i, mat in enumerate(mats):
        if mat.name not in obj.data.materials:
            obj.data.materials.append(mat)
    for i, mat in enumerate(mats):
        prim = obj.data.gltf2_variant_mesh_data.add()
        prim.material_slot_index = 0
        prim.material = mat
        prim.variants.add().variant.variant_idx = i


# Preview ------------------------------------------------------------------------------

def preview_request():
    """(path, [(clip, frame)]) when the script was asked for stills: -- OUT.glb --preview
    PNG CLIP:FRAME[:AZIMUTH[:OUTFIT[:DISTANCE:HEIGHT[:AHEAD]]]] ...
    (a close-up: the camera DISTANCE metres from a point HEIGHT metres up, AHEAD in front,
    or from the face, 0.1 m above the head bone's base, where no HEIGHT is given); one PNG per still, PNG's name suffixed by the still's index."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if "--preview" not in argv:
        return None
    rest = argv[argv.index("--preview") + 1:]
    stills = []
    for still in rest[1:] or ["Idle:1"]:
        fields = still.split(":")
        clip, frame, azimuth, outfit, distance, height, ahead = (fields + [""] * 7)[:7]
        stills.append((clip, int(frame or 1), float(azimuth) if azimuth else None, int(outfit or 0),
                       float(distance) if distance else None,
                       (0.0, float(ahead or 0), float(height)) if height else None))
    return rest[0], stills


def render_preview(rig, request, target=(0, 0, 1.0), distance=3.6, elevation=6.0, azimuth=25.0,
                   lamp=(1.2, 2.6, 2.4), size=(360, 540), outfits=None):
    """Renders the figure (made facing +Y, before its turn to glTF's front) in frames of
    its clips, lit by one cold lamp from the front and a dim red back light, with Cycles.
    outfits: (mesh object, its variant materials), to show a still in another outfit."""
    path, stills = request
    scene = bpy.context.scene
    world = bpy.data.worlds.new("Dark")
    world.color = (0.01, 0.01, 0.014)
    scene.world = world
    cam_data = bpy.data.cameras.new("PreviewCam")
    cam_data.lens = 50
    cam = bpy.data.objects.new("PreviewCam", cam_data)
    scene.collection.objects.link(cam)
    def aim(azimuth_degrees, distance, t):
        az, el = math.radians(azimuth_degrees), math.radians(elevation)
        cam.location = t + Vector((math.sin(az) * math.cos(el), math.cos(az) * math.cos(el), math.sin(el))) * distance
        cam.rotation_mode = "QUATERNION"
        cam.rotation_quaternion = (t - cam.location).to_track_quat("-Z", "Y")
    scene.camera = cam
    for name, at, energy, color in (("Key", lamp, 400.0, (0.8, 0.85, 1.0)),
                                    ("Back", (-1.0, -2.5, 2.4), 150.0, (0.7, 0.25, 0.2))):
        data = bpy.data.lights.new(name, "SPOT")
        data.energy = energy
        data.color = color
        data.spot_size = math.radians(70)
        lamp_obj = bpy.data.objects.new(name, data)
        scene.collection.objects.link(lamp_obj)
        lamp_obj.location = at
        lamp_obj.rotation_mode = "QUATERNION"
        lamp_obj.rotation_quaternion = (Vector(target) - Vector(at)).to_track_quat("-Z", "Y")
    scene.cycles.samples = 16
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.resolution_percentage = 100
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGB"
    for i, (clip, frame, az, outfit, near, point) in enumerate(stills):
        for track in rig.animation_data.nla_tracks:
            track.mute = track.name != clip
        scene.frame_set(frame)
        if point is None and near is not None and "Head" in rig.pose.bones:
            at = rig.matrix_world @ (rig.pose.bones["Head"].head + Vector((0, 0, 0.1)))
        else:
            at = Vector(target if point is None else point)
        aim(azimuth if az is None else az, distance if near is None else near, at)
        if outfits:
            outfits[0].material_slots[0].material = outfits[1][outfit]
        scene.render.filepath = "%s.%d.png" % (path, i)
        bpy.ops.render.render(write_still=True)
    for track in rig.animation_data.nla_tracks:
        track.mute = False
    if outfits:
        outfits[0].material_slots[0].material = outfits[1][0]
    scene.frame_set(1)
    for o in (cam,) + tuple(o for o in scene.objects if o.type == "LIGHT"):
        bpy.data.objects.remove(o)
    print("rigkit: %d preview stills written to %s.*.png" % (len(stills), path))
