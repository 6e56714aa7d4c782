// The office look's camera side: the rooms the monitor's cameras watch (around the
// night's house cameras, or rooms of the look's own) and the full-screen monitor.
#include <string>

#include "engine/assets/model.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "looks/office/office_look_parts.h"

namespace looks::office_look_parts {

using engine::Material;
using engine::Object;
using engine::Scene;
using engine::TexturePattern;

namespace {

// A camera's room in its floor frame: the camera stands over z = 0 looking along +Z.
constexpr float kRoomHalfWidth = 3.6f, kRoomNear = -1.f, kRoomFar = 6.6f, kRoomHeight = 3.f;

// Each of the nine rooms has a colour, a wall pattern and a lamp of its own, so a glance
// at the monitor tells which room it is; the index beyond nine repeats them.
struct RoomStyle {
    glm::vec4 wall;
    TexturePattern pattern;
    glm::vec3 lamp;
};
const RoomStyle kRooms[] = {
    {{0.46f, 0.4f, 0.3f, 1.f}, TexturePattern::Wood, {1.f, 0.85f, 0.6f}},      // 0 front hall
    {{0.3f, 0.36f, 0.46f, 1.f}, TexturePattern::Tiles, {0.85f, 0.9f, 1.f}},    // 1 dining room
    {{0.48f, 0.32f, 0.34f, 1.f}, TexturePattern::Bricks, {1.f, 0.75f, 0.7f}},  // 2 bedroom
    {{0.3f, 0.42f, 0.3f, 1.f}, TexturePattern::Bricks, {0.8f, 1.f, 0.75f}},    // 3 corridor
    {{0.5f, 0.48f, 0.3f, 1.f}, TexturePattern::Tiles, {1.f, 1.f, 0.8f}},       // 4 kitchen
    {{0.36f, 0.3f, 0.24f, 1.f}, TexturePattern::Wood, {1.f, 0.7f, 0.4f}},      // 5 store room
    {{0.42f, 0.5f, 0.52f, 1.f}, TexturePattern::Tiles, {0.75f, 0.95f, 1.f}},   // 6 bathroom
    {{0.42f, 0.24f, 0.2f, 1.f}, TexturePattern::Wood, {1.f, 0.8f, 0.5f}},      // 7 study
    {{0.36f, 0.28f, 0.44f, 1.f}, TexturePattern::Bricks, {0.9f, 0.75f, 1.f}},  // 8 music room
};
constexpr int kRoomStyles = static_cast<int>(sizeof kRooms / sizeof kRooms[0]);

// Walls, floor, a lamp and props that make each room read differently on the monitor.
// The props keep clear of the middle of the floor (x -2..2, z 2..5), where he stands.
void furnishRoom(Scene& s, Object& room, int index, OfficeLook& look) {
    const RoomStyle& style = kRooms[index % kRoomStyles];
    const Material wall = engine::makeMaterial(style.wall, style.pattern, 2.f);
    const Material floor = engine::makeMaterial({0.3f, 0.28f, 0.25f, 1.f}, TexturePattern::Wood, 2.f);
    const float w = kRoomHalfWidth;
    slab(s, room, "Floor", {-w, -0.1f, kRoomNear}, {w, 0.f, kRoomFar}, floor);
    slab(s, room, "Ceiling", {-w, kRoomHeight, kRoomNear}, {w, kRoomHeight + 0.1f, kRoomFar},
         engine::makeMaterial({0.22f, 0.22f, 0.21f, 1.f}, TexturePattern::Noise, 2.f));
    slab(s, room, "FarWall", {-w, 0.f, kRoomFar}, {w, kRoomHeight, kRoomFar + 0.1f}, wall);
    slab(s, room, "NearWall", {-w, 0.f, kRoomNear - 0.1f}, {w, kRoomHeight, kRoomNear}, wall);
    slab(s, room, "LeftWall", {-w - 0.1f, 0.f, kRoomNear}, {-w, kRoomHeight, kRoomFar}, wall);
    slab(s, room, "RightWall", {w, 0.f, kRoomNear}, {w + 0.1f, kRoomHeight, kRoomFar}, wall);
    // A dark doorway in the far wall: where he comes from.
    Material doorway = engine::makeMaterial({0.01f, 0.01f, 0.012f, 1.f});
    doorway.unlit = true;
    const float dx = index % 3 == 1 ? 1.8f : -1.6f;
    slab(s, room, "Doorway", {dx - 0.5f, 0.f, kRoomFar - 0.02f}, {dx + 0.5f, 2.1f, kRoomFar}, doorway);

    const auto box = engine::sharedBox();
    const auto part = [&](const char* name, glm::vec3 at, glm::vec3 size, const Material& m) {
        engine::addPart(s, room, name, box, at, size, m);
    };
    const Material crate = engine::makeMaterial({0.45f, 0.32f, 0.2f, 1.f}, TexturePattern::Wood);
    const Material dark = engine::makeMaterial({0.2f, 0.14f, 0.1f, 1.f}, TexturePattern::Wood);
    const Material cloth = engine::makeMaterial({0.3f, 0.12f, 0.1f, 1.f}, TexturePattern::Noise, 3.f);
    const Material white = engine::makeMaterial({0.75f, 0.75f, 0.72f, 1.f});
    const Material metal = engine::makeMaterial({0.3f, 0.3f, 0.32f, 1.f});
    switch (index % kRoomStyles) {
        case 0:  // the front hall: a coat rack with coats, a shoe bench, a mirror
            part("RackPole", {2.7f, 0.95f, 5.6f}, {0.08f, 1.9f, 0.08f}, dark);
            part("Coat", {2.55f, 1.35f, 5.5f}, {0.4f, 0.8f, 0.25f}, cloth);
            part("Coat", {2.9f, 1.3f, 5.6f}, {0.35f, 0.75f, 0.25f},
                 engine::makeMaterial({0.2f, 0.25f, 0.35f, 1.f}, TexturePattern::Noise, 3.f));
            part("ShoeBench", {-2.6f, 0.25f, 3.f}, {0.6f, 0.5f, 1.6f}, crate);
            part("Mirror", {-3.55f, 1.5f, 3.f}, {0.04f, 0.9f, 0.6f},
                 engine::makeMaterial({0.55f, 0.6f, 0.65f, 1.f}));
            break;
        case 1:  // the dining room: a long table and chairs, a sideboard
            engine::buildDesk(s, room, {2.2f, 0.75f, 1.f}).transform().setLocalPosition({-1.2f, 0.f, 5.4f});
            for (float x : {-2.f, -0.4f})
                engine::buildChair(s, room).transform().setLocalPosition({x, 0.f, 4.7f});
            part("Sideboard", {3.1f, 0.5f, 2.5f}, {0.7f, 1.f, 1.8f}, dark);
            break;
        case 2:  // the bedroom: a bed with a pillow, a wardrobe
            slab(s, room, "Bed", {1.9f, 0.f, 3.6f}, {3.5f, 0.55f, 6.4f}, cloth);
            slab(s, room, "Pillow", {2.2f, 0.55f, 5.7f}, {3.3f, 0.7f, 6.3f}, white);
            part("Wardrobe", {-2.9f, 1.f, 5.4f}, {1.2f, 2.f, 0.8f}, crate);
            break;
        case 3:  // the corridor: a long runner, a cabinet, pictures on the walls
            slab(s, room, "Runner", {-0.6f, 0.f, kRoomNear}, {0.6f, 0.01f, kRoomFar}, cloth);
            part("Cabinet", {3.1f, 0.5f, 3.5f}, {0.8f, 1.f, 1.6f}, crate);
            part("Picture", {-3.55f, 1.7f, 2.f}, {0.04f, 0.6f, 0.8f}, crate);
            part("Picture", {-3.55f, 1.7f, 4.f}, {0.04f, 0.6f, 0.8f}, crate);
            break;
        case 4:  // the house kitchen: a counter along the wall, a cooker, a fridge
            part("Counter", {-2.9f, 0.45f, 3.6f}, {1.2f, 0.9f, 3.6f}, white);
            part("Cooker", {-2.9f, 0.93f, 3.f}, {1.f, 0.06f, 0.8f}, metal);
            part("Fridge", {3.f, 0.95f, 5.6f}, {0.9f, 1.9f, 0.8f}, white);
            break;
        case 5:  // the store room: stacked crates and barrels
            part("Crate", {-2.4f, 0.4f, 5.6f}, glm::vec3(0.8f), crate);
            part("Crate", {-2.3f, 1.1f, 5.5f}, glm::vec3(0.6f), crate);
            part("Crate", {2.9f, 0.3f, 2.f}, glm::vec3(0.6f), crate);
            for (float z : {4.6f, 5.6f})
                engine::addPart(s, room, "Barrel", engine::sharedCylinder(), {2.8f, 0.5f, z},
                                {0.7f, 1.f, 0.7f}, dark);
            break;
        case 6:  // the bathroom: a bath tub, a basin
            part("Tub", {-2.6f, 0.3f, 4.4f}, {1.6f, 0.6f, 2.6f}, white);
            part("TubWater", {-2.6f, 0.58f, 4.4f}, {1.3f, 0.02f, 2.3f},
                 engine::makeMaterial({0.2f, 0.3f, 0.32f, 1.f}));
            part("Basin", {3.f, 0.85f, 5.8f}, {0.8f, 0.25f, 0.6f}, white);
            part("BasinStand", {3.f, 0.37f, 5.8f}, {0.2f, 0.74f, 0.2f}, white);
            break;
        case 7:  // the study: tall bookshelves, a desk and its chair
            for (float z : {2.2f, 4.f}) {
                part("Shelf", {-3.2f, 1.1f, z}, {0.5f, 2.2f, 1.6f}, dark);
                for (int row = 0; row < 4; ++row)
                    part("Books", {-3.0f, 0.35f + 0.5f * static_cast<float>(row), z}, {0.12f, 0.35f, 1.4f},
                         engine::makeMaterial({0.3f + 0.1f * static_cast<float>(row % 2), 0.15f,
                                               0.1f + 0.08f * static_cast<float>(row), 1.f},
                                              TexturePattern::Noise, 4.f));
            }
            engine::buildDesk(s, room, {1.4f, 0.75f, 0.7f}).transform().setLocalPosition({2.7f, 0.f, 5.6f});
            engine::buildChair(s, room).transform().setLocalPosition({2.7f, 0.f, 4.9f});
            break;
        default:  // the music room (the music box on its stand is the camera's): an upright piano
            part("Piano", {-2.7f, 0.65f, 5.7f}, {1.5f, 1.3f, 0.6f}, dark);
            part("Keys", {-2.7f, 0.8f, 5.3f}, {1.3f, 0.05f, 0.25f}, white);
            part("Stool", {-2.7f, 0.25f, 4.7f}, {0.5f, 0.5f, 0.4f}, dark);
            break;
    }
    Object& lamp = engine::buildLamp(s, room, style.lamp, 1.6f, 9.f, false);
    lamp.transform().setLocalPosition({0.f, 2.75f, 3.f});
    look.roomLamps.push_back(lamp.findChild("Light")->getComponent<engine::Light>());
}

// A camera inside a furnished room sees nothing beyond its closed walls (the doorway is
// painted on): the other rooms, the office and the yard are not drawn for it.
void encloseInRoom(engine::Camera& camera, const Object& room) {
    const glm::vec3 at = room.transform().position();
    camera.enclosureMin = at + glm::vec3(-kRoomHalfWidth - 0.1f, -0.1f, kRoomNear - 0.1f);
    camera.enclosureMax = at + glm::vec3(kRoomHalfWidth + 0.1f, kRoomHeight + 0.1f, kRoomFar + 0.1f);
}

}  // namespace

int buildHouseRooms(Scene& s, Object& house, OfficeLook& look) {
    int rooms = 0;
    for (;; ++rooms) {
        const std::string name = "Cam" + std::to_string(rooms);
        Object* cam = house.findChild(name);
        auto* lens = cam ? cam->getComponent<engine::Camera>() : nullptr;
        if (!lens) break;
        lens->fieldOfView = 72.f;
        lens->ambient = {0.1f, 0.1f, 0.1f};
        lens->fogStart = 6.f;
        lens->fogEnd = 15.f;
        look.houseCameras.emplace_back(lens);
        const glm::vec3 at = cam->transform().position();
        Object& room = s.createObject("HouseRoom" + std::to_string(rooms), &house);
        room.transform().setPosition({at.x, 0.f, at.z});
        furnishRoom(s, room, rooms, look);
        encloseInRoom(*lens, room);
        // Posed by the figure's own animator, whose walk the night draws (one of four).
        if (Object* figure = cam->findChild(name + "Gromdal"))
            addRoamer(s, *figure, "GromdalFigure",
                      {{"Stand", "Idle"},
                       {"Walk1", "Walk"},
                       {"Walk2", "Walk"},
                       {"Walk3", "Walk"},
                       {"Walk4", "Walk"}});
        if (Object* box = cam->findChild("MusicBox")) {
            // On a tall stand, in the middle of its camera's picture.
            const glm::vec3 at = box->transform().position();
            engine::buildDesk(s, room, {0.7f, 1.5f, 0.5f}).transform().setPosition({at.x, 0.f, at.z});
            Object& model = engine::buildMusicBox(s, *box);
            model.transform().setLocalPosition({0.f, 1.5f - at.y, 0.f});
            model.transform().setLocalScale(glm::vec3(2.2f));
            model.transform().setLocalEulerAngles({0.f, 200.f, 0.f});
        }
    }
    if (rooms > 0) {
        Object& tv = s.createObject("TvPreviewCamera", &house);
        auto& cam = tv.addComponent<engine::Camera>();
        cam.targetTexture = kTvTarget;
        cam.targetSize = {256, 192};
        cam.setEnabled(false);
        look.tvCamera = cam;
    }
    return rooms;
}

void buildOwnRooms(Scene& s, OfficeLook& look) {
    constexpr float kRoomsX = 40.f, kSpacing = 12.f;
    Object& rooms = s.createObject("CameraRooms");
    for (int i = 0; i < kMonitorCameras; ++i) {
        Object& room = s.createObject("CameraRoom" + std::to_string(i), &rooms);
        room.transform().setLocalPosition({kRoomsX + kSpacing * static_cast<float>(i), 0.f, 0.f});
        furnishRoom(s, room, i, look);
        Object& eye = s.createObject("MonitorCamera" + std::to_string(i), &room);
        eye.transform().setLocalPosition({2.6f, 2.5f, kRoomNear + 0.3f});
        eye.transform().lookAt(room.transform().position() + glm::vec3(-0.5f, 0.6f, 4.f));
        auto& cam = eye.addComponent<engine::Camera>();
        cam.fieldOfView = 70.f;
        cam.targetTexture = kMonitorTarget;
        cam.targetSize = {320, 180};
        cam.ambient = {0.12f, 0.12f, 0.12f};
        cam.fogStart = 5.f;
        cam.fogEnd = 14.f;
        cam.setEnabled(i == 0);
        encloseInRoom(cam, room);
        look.monitorCameras.push_back(&cam);
        look.cameraRooms.push_back(&room);
    }
    Object& enemy = addRoamer(s, rooms, "GromdalFigure", {{"Idle", "Idle"}}, "Idle").object();
    enemy.transform().setLocalEulerAngles({0.f, 200.f, 0.f});
    look.enemy = &enemy;
}

void buildMonitorFeed(Scene& s, OfficeLook& look, const std::string& target) {
    // Below the night's interface (sorting order -1), so its buttons stay on top.
    Object& canvas = s.createObject("MonitorFeedCanvas");
    canvas.addComponent<engine::Canvas>().sortingOrder = -1;
    canvas.addComponent<engine::RectTransform>().stretch();
    const auto image = [&](const char* name, const char* sprite, glm::vec4 color) -> engine::Image& {
        Object& o = s.createObject(name, &canvas);
        o.addComponent<engine::RectTransform>().stretch();
        auto& i = o.addComponent<engine::Image>();
        i.sprite = sprite;
        i.color = color;
        i.raycastTarget = false;
        return i;
    };
    image("MonitorFeed", target.c_str(), {1.f, 1.f, 1.f, 1.f});
    image("MonitorStatic", "static", {1.f, 1.f, 1.f, 0.08f});
    // The camera's name with a recording dot, above the night's dimming panel and below
    // the night's needs rows (hunger, thirst, the cucumber held) and their video offers.
    Object& hud = s.createObject("MonitorHudCanvas");
    hud.addComponent<engine::Canvas>().sortingOrder = 4;
    hud.addComponent<engine::RectTransform>().stretch();
    Object& rec = s.createObject("MonitorRec", &hud);
    rec.addComponent<engine::RectTransform>().fixed({0.f, 1.f}, {75.f, -480.f}, {28.f, 28.f});
    auto& dot = rec.addComponent<engine::Image>();
    dot.color = {0.85f, 0.08f, 0.05f, 1.f};
    dot.raycastTarget = false;
    Object& label = s.createObject("MonitorCameraLabel", &hud);
    label.addComponent<engine::RectTransform>().fixed({0.f, 1.f}, {215.f, -480.f}, {240.f, 60.f});
    auto& text = label.addComponent<engine::Text>();
    text.fontSize = 44.f;
    text.bold = true;
    text.color = {0.95f, 0.95f, 0.9f, 1.f};
    text.align = engine::TextAlign::Left;
    look.monitorLabel = text;
    hud.setActive(false);
    look.monitorHud = hud;
    canvas.setActive(false);
    look.monitorFeed = canvas;

    // The night's own switching static reads as static, not as a grey panel.
    if (Object* noise = s.findByName("Noise"))
        if (auto* i = noise->getComponent<engine::Image>()) {
            i->sprite = "static";
            i->color = {1.f, 1.f, 1.f, 1.f};
        }
    for (int i = 0;; ++i) {
        Object* b = s.findByName("CamButton" + std::to_string(i));
        auto* img = b ? b->getComponent<engine::Image>() : nullptr;
        if (!img) break;
        look.cameraButtons.emplace_back(img);
        Object* caption = b->findChild("CamButton" + std::to_string(i) + "Caption");
        look.cameraCaptions.emplace_back(caption ? caption->getComponent<engine::Text>() : nullptr);
        look.roomPlates.emplace_back(s.findByName("CamRoomName" + std::to_string(i)));
    }
}

}  // namespace looks::office_look_parts
