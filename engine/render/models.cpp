/*
 * Assembles furniture, figures and lamps as small trees of scene objects. group makes an empty
 * node that serves as a model's root or as a pivot, and addPart hangs a scaled mesh with its
 * material under such a node. The meshes have fixed unit sizes, so a part's dimensions come from
 * its scale, and a capsule's Y scale is half its length because that mesh is 2 tall. Box parts
 * pass through boxForScale, whose cache of subdivided boxes is the state kept here between calls.
 */
#include "engine/render/models.h"

#include <map>
#include <tuple>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {
// Left unscaled, so that children can be placed in metres and turned together around this point.
Object& group(Scene& scene, Object& parent, std::string name, glm::vec3 position = {0.f, 0.f, 0.f}) {
    Object& o = scene.createObject(std::move(name), &parent);
    o.transform().setLocalPosition(position);
    return o;
}
}  // namespace

MeshPtr boxForScale(glm::vec3 scale) {
    // Cells needed per side, with a small allowance so that rounding just above a whole cell adds
    // none: 1.0 gives 1 and 2.5 gives 3. abs accepts mirrored scales, and the clamp lifts a zero
    // scale to 1 cell. Beyond 32 cells the cap wins, so a 40 m side gets cells of 1.25 m.
    const glm::vec3 cells = glm::ceil(glm::abs(scale) / kLightingCell - 1e-3f);
    const glm::ivec3 n = glm::clamp(glm::ivec3(cells), glm::ivec3(1), glm::ivec3(32));
    // Returning here for small boxes keeps them all on one mesh, and so on one upload.
    if (n == glm::ivec3(1)) return sharedBox();
    // Built once per subdivision and kept while any part uses it.
    static std::map<std::tuple<int, int, int>, std::weak_ptr<const Mesh>> cache;
    // The weak pointer lets a mesh go once its last part does. An expired or new slot fails to
    // lock and is filled again below; the reference stays good because map entries do not move.
    std::weak_ptr<const Mesh>& slot = cache[{n.x, n.y, n.z}];
    if (MeshPtr m = slot.lock()) return m;
    MeshPtr m = std::make_shared<const Mesh>(primitives::box({1.f, 1.f, 1.f}, n));
    slot = m;
    return m;
}

Object& addPart(Scene& scene, Object& parent, std::string name, const MeshPtr& mesh, glm::vec3 position,
                glm::vec3 scale, const Material& material, glm::vec3 euler) {
    Object& o = scene.createObject(std::move(name), &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles(euler);
    // Only the shared box is swapped, recognised by its pointer. Any other mesh, even a box the
    // caller built, is used as given.
    o.addComponent<MeshRenderer>(mesh == sharedBox() ? boxForScale(scale) : mesh, material);
    return o;
}

Object& buildFigure(Scene& scene, Object& parent, const FigureStyle& s, std::string name) {
    Object& root = group(scene, parent, std::move(name));
    // Widths carry w * h / 2, which is 1 for the default style, so the plain numbers read as
    // metres on a figure 2 m tall. Heights are fractions of h.
    const float h = s.height, w = s.bulk;
    const Material skin = makeMaterial(s.body, TexturePattern::Noise, 2.f);
    const Material dark = makeMaterial(s.body * glm::vec4(0.6f, 0.6f, 0.6f, 1.f), TexturePattern::Noise, 2.f);
    // At h = 2 a leg is 0.9 m long around y = 0.44, so it reaches from the floor to the height of
    // the Upper pivot.
    for (float side : {-1.f, 1.f})
        addPart(scene, root, side < 0 ? "LegLeft" : "LegRight", sharedCapsule(),
                {side * 0.13f * w * h / 2.f, h * 0.22f, 0.f},
                {0.16f * w * h / 2.f, h * 0.45f / 2.f, 0.16f * w * h / 2.f}, dark);
    // The pivot sits at the hips, 0.9 m up for h = 2. Everything added to it is measured from
    // there: the head at 0.43 h ends up at 0.88 h above the floor.
    Object& upper = group(scene, root, "Upper", {0.f, h * 0.45f, 0.f});
    addPart(scene, upper, "Body", sharedCapsule(), {0.f, h * 0.17f, 0.f},
            {0.45f * w * h / 2.f, h * 0.4f / 2.f, 0.3f * w * h / 2.f}, skin);
    // The -20 degrees about X swing the hands forward to +Z; the 12 degrees about Z, mirrored by
    // side, spread them away from the body.
    for (float side : {-1.f, 1.f})
        addPart(scene, upper, side < 0 ? "ArmLeft" : "ArmRight", sharedCapsule(),
                {side * 0.3f * w * h / 2.f, h * 0.12f, 0.08f},
                {0.11f * w * h / 2.f, h * 0.38f / 2.f, 0.11f * w * h / 2.f}, skin, {-20.f, 0.f, side * 12.f});
    Object& head = addPart(scene, upper, "Head", sharedSphere(), {0.f, h * 0.43f, 0.02f},
                           glm::vec3(0.3f * h / 2.f) * glm::vec3(w, 1.f, w), skin);
    Material eye = makeMaterial({0.1f, 0.f, 0.f, 1.f});
    eye.emission = s.eyes;
    // The eyes hang under the scaled head, so these numbers are fractions of its unit sphere.
    // Their centres lie about 0.46 from the middle, inside the radius of 0.5, and their own radius
    // of 0.08 makes them bulge out of the face.
    for (float side : {-1.f, 1.f})
        addPart(scene, head, side < 0 ? "EyeLeft" : "EyeRight", sharedSphere(), {side * 0.18f, 0.08f, 0.42f},
                glm::vec3(0.16f), eye);
    return root;
}

Object& buildDesk(Scene& scene, Object& parent, glm::vec3 size) {
    Object& root = group(scene, parent, "Desk");
    const Material wood = makeMaterial({0.42f, 0.28f, 0.17f, 1.f}, TexturePattern::Wood, 1.f);
    // Half the thickness is taken off so that the upper face lies exactly at size.y.
    addPart(scene, root, "Top", sharedBox(), {0.f, size.y - 0.03f, 0.f}, {size.x, 0.06f, size.z}, wood);
    // Legs fill the space from the floor to the underside of the top: 0.72 m for the default
    // height of 0.78. Their centres are 0.06 m in from the edges.
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            addPart(scene, root, "Leg", sharedBox(),
                    {x * (size.x / 2 - 0.06f), (size.y - 0.06f) / 2, z * (size.z / 2 - 0.06f)},
                    {0.06f, size.y - 0.06f, 0.06f}, wood);
    addPart(scene, root, "Drawers", sharedBox(), {size.x * 0.3f, size.y * 0.55f, 0.f},
            {size.x * 0.35f, size.y * 0.5f, size.z * 0.9f}, wood);
    return root;
}

Object& buildChair(Scene& scene, Object& parent) {
    Object& root = group(scene, parent, "Chair");
    const Material m = makeMaterial({0.12f, 0.12f, 0.14f, 1.f}, TexturePattern::Noise, 3.f);
    addPart(scene, root, "Seat", sharedBox(), {0.f, 0.45f, 0.f}, {0.5f, 0.08f, 0.5f}, m);
    // The back stands at -Z, so someone seated looks along +Z.
    addPart(scene, root, "Back", sharedBox(), {0.f, 0.8f, -0.23f}, {0.5f, 0.6f, 0.06f}, m);
    addPart(scene, root, "Post", sharedCylinder(), {0.f, 0.22f, 0.f}, {0.06f, 0.44f, 0.06f}, m);
    return root;
}

Object& buildDoor(Scene& scene, Object& parent, glm::vec2 size, glm::vec4 color) {
    Object& root = group(scene, parent, "Door");
    const Material frame = makeMaterial({0.2f, 0.2f, 0.22f, 1.f}, TexturePattern::Noise, 2.f);
    // The posts are centred 0.06 m outside the opening, half their own width, which leaves exactly
    // size.x free for the panel.
    addPart(scene, root, "FrameLeft", sharedBox(), {-size.x / 2 - 0.06f, size.y / 2, 0.f},
            {0.12f, size.y + 0.12f, 0.2f}, frame);
    addPart(scene, root, "FrameRight", sharedBox(), {size.x / 2 + 0.06f, size.y / 2, 0.f},
            {0.12f, size.y + 0.12f, 0.2f}, frame);
    addPart(scene, root, "FrameTop", sharedBox(), {0.f, size.y + 0.06f, 0.f}, {size.x + 0.24f, 0.12f, 0.2f},
            frame);
    // Lies on the left edge of the opening, and the panel is shifted by half its width to match.
    // For a 1 m door that is -0.5 and +0.5, so the shut panel is centred while its edge stays on
    // the turning axis.
    Object& hinge = group(scene, root, "Hinge", {-size.x / 2, 0.f, 0.f});
    addPart(scene, hinge, "Panel", sharedBox(), {size.x / 2, size.y / 2, 0.f}, {size.x, size.y, 0.06f},
            makeMaterial(color, TexturePattern::Wood, 1.f));
    // Belongs to the hinge so that it swings with the panel. It sits near the free edge on the -Z
    // face.
    addPart(scene, hinge, "Handle", sharedSphere(), {size.x - 0.12f, size.y * 0.48f, -0.06f},
            glm::vec3(0.07f), makeMaterial({0.7f, 0.6f, 0.3f, 1.f}));
    return root;
}

Object& buildTelevision(Scene& scene, Object& parent, const std::string& target, float width) {
    Object& root = group(scene, parent, "Television");
    // Gives the screen a 4:3 shape.
    const float h = width * 0.75f;
    addPart(scene, root, "Case", sharedBox(), {0.f, h / 2 + 0.04f, 0.f}, {width + 0.1f, h + 0.1f, 0.45f},
            makeMaterial({0.15f, 0.13f, 0.12f, 1.f}, TexturePattern::Wood, 1.f));
    // The unlit screen shows its picture at the same strength whatever lamps are near. The case
    // ends at z = -0.225 and the screen reaches to -0.235, so its front stands clear of the case
    // instead of flickering against it.
    Material screen;
    screen.color = {1.f, 1.f, 1.f, 1.f};
    screen.renderTarget = target;
    screen.staticNoise = 0.18f;
    screen.unlit = true;
    screen.emission = {0.02f, 0.03f, 0.02f};
    // The screen faces the viewer: the model's -Z side, where the room's chair is.
    addPart(scene, root, "Screen", sharedBox(), {0.f, h / 2 + 0.04f, -0.23f}, {width, h, 0.01f}, screen);
    addPart(scene, root, "Foot", sharedBox(), {0.f, 0.02f, 0.f}, {width * 0.5f, 0.04f, 0.3f},
            makeMaterial({0.1f, 0.1f, 0.1f, 1.f}));
    return root;
}

Object& buildTelephone(Scene& scene, Object& parent) {
    Object& root = group(scene, parent, "TelephoneModel");
    const Material red = makeMaterial({0.55f, 0.06f, 0.05f, 1.f});
    addPart(scene, root, "Base", sharedBox(), {0.f, 0.05f, 0.f}, {0.22f, 0.1f, 0.18f}, red);
    // The turn about Z lays the capsule along X, 0.26 m long. With a radius of 0.03 around y =
    // 0.13 it just rests on the base, whose top is at 0.1.
    addPart(scene, root, "Handset", sharedCapsule(), {0.f, 0.13f, 0.f}, {0.06f, 0.26f / 2.f, 0.06f}, red,
            {0.f, 0.f, 90.f});
    // Tilting by 80 degrees stands the thin disc almost upright, facing -Z.
    addPart(scene, root, "Dial", sharedCylinder(), {0.f, 0.1f, -0.07f}, {0.1f, 0.01f, 0.1f},
            makeMaterial({0.9f, 0.9f, 0.85f, 1.f}), {80.f, 0.f, 0.f});
    return root;
}

Object& buildMusicBox(Scene& scene, Object& parent) {
    Object& root = group(scene, parent, "MusicBoxModel");
    const Material wood = makeMaterial({0.5f, 0.3f, 0.2f, 1.f}, TexturePattern::Wood, 0.5f);
    addPart(scene, root, "Box", sharedBox(), {0.f, 0.08f, 0.f}, {0.24f, 0.16f, 0.18f}, wood);
    // Starts at y = 0.155, slightly inside the box that ends at 0.16, so no gap shows.
    addPart(scene, root, "Lid", sharedBox(), {0.f, 0.17f, 0.f}, {0.26f, 0.03f, 0.2f},
            makeMaterial({0.6f, 0.45f, 0.15f, 1.f}));
    // Laid along X from 0.10 to 0.18; the box ends at 0.12, so 2 cm are sunk in and 6 cm stick
    // out.
    addPart(scene, root, "Crank", sharedCylinder(), {0.14f, 0.09f, 0.f}, {0.02f, 0.08f, 0.02f},
            makeMaterial({0.75f, 0.7f, 0.5f, 1.f}), {0.f, 0.f, 90.f});
    return root;
}

Light& addPointLight(Scene& scene, Object& parent, std::string name, glm::vec3 position, glm::vec3 color,
                     float intensity, float range) {
    Object& o = scene.createObject(std::move(name), &parent);
    o.transform().setLocalPosition(position);
    // The type stays at its default, Point. The returned component belongs to the new object, so
    // the reference must not be kept beyond that object's life.
    auto& l = o.addComponent<Light>();
    l.color = color;
    l.intensity = intensity;
    l.range = range;
    return l;
}

Object& buildLamp(Scene& scene, Object& parent, glm::vec3 color, float intensity, float range, bool spot) {
    // This root is the centre of the bulb, not a point on the floor: put it where the bulb hangs.
    Object& root = group(scene, parent, "Lamp");
    Material bulb = makeMaterial({color, 1.f});
    bulb.emission = color * 0.8f;
    bulb.unlit = true;
    addPart(scene, root, "Bulb", sharedSphere(), {0.f, 0.f, 0.f}, glm::vec3(0.12f), bulb);
    // A child of its own, so that turning a spot leaves the bulb alone. At 0.1 m down it is
    // outside the bulb, whose radius is 0.06.
    Object& l = group(scene, root, "Light", {0.f, -0.1f, 0.f});
    Light& light = l.addComponent<Light>();
    light.type = spot ? LightType::Spot : LightType::Point;
    light.color = color;
    light.intensity = intensity;
    light.range = range;
    // Has an effect only for a spot; a point light ignores the cone.
    light.spotAngle = 75.f;
    if (spot) l.transform().setLocalEulerAngles({90.f, 0.f, 0.f});  // +Z turned to point down
    return root;
}

}  // namespace engine
