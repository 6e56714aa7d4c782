// The office look's room: walls, window, furniture, doors, kitchen, the visitors, the
// jumpscare rig and the close-up camera.
#include <string>

#include "engine/assets/model.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/ui/graphic.h"
#include "looks/office/office_look_parts.h"

namespace looks::office_look_parts {

using engine::Material;
using engine::Object;
using engine::Scene;
using engine::TexturePattern;

// Colour and emission are both c and the material is unlit, so the part looks the same whichever
// lamps are on.
Material glow(glm::vec3 c) {
    Material m;
    m.color = {c, 1.f};
    m.emission = c;
    m.unlit = true;
    return m;
}

// Turns two corners into the centre and size that addPart wants: the floor's y from -0.1 to 0
// becomes centre -0.05, height 0.1. Sizes are held to at least 1 cm, so a flat box still shows,
// but swapped corners also shrink to 1 cm; lo must be the lower corner on every axis.
Object& slab(Scene& s, Object& parent, const char* name, glm::vec3 lo, glm::vec3 hi, const Material& m) {
    return engine::addPart(s, parent, name, engine::sharedBox(), (lo + hi) * 0.5f,
                           glm::max(hi - lo, glm::vec3(0.01f)), m);
}

void buildRoom(Scene& s, Object& root) {
    const Material wall = engine::makeMaterial({0.36f, 0.38f, 0.33f, 1.f}, TexturePattern::Bricks, 2.f);
    const Material floor = engine::makeMaterial({0.45f, 0.42f, 0.38f, 1.f}, TexturePattern::Tiles, 3.f);
    const Material ceiling = engine::makeMaterial({0.25f, 0.25f, 0.24f, 1.f}, TexturePattern::Noise, 2.f);
    // Thickness of walls, floor and ceiling. It is added outside the room's extents, so the inner
    // faces lie exactly on kHalfWidth, kBack, kFront, zero and kHeight.
    const float t = 0.1f;
    slab(s, root, "Floor", {-kHalfWidth, -t, kBack}, {kHalfWidth, 0.f, kFront}, floor);
    slab(s, root, "Ceiling", {-kHalfWidth, kHeight, kBack}, {kHalfWidth, kHeight + t, kFront}, ceiling);
    slab(s, root, "BackWall", {-kHalfWidth, 0.f, kBack - t}, {kHalfWidth, kHeight, kBack}, wall);
    // Side walls, then the front wall around the window and the two doorways.
    for (float side : {-1.f, 1.f}) {
        // x0 is the slab's low edge on either side: -3.6 on the left, 3.5 on the right. Adding t
        // then gives the high edge in both cases.
        const float x0 = side < 0 ? -kHalfWidth - t : kHalfWidth;
        slab(s, root, "SideWall", {x0, 0.f, kBack}, {x0 + t, kHeight, kFront}, wall);
    }
    // Distances of the doorway's edges from the room's middle: 1.8 and 2.8. The loop below mirrors
    // them for the left side.
    const float doorIn = kDoorX - kDoorWidth / 2, doorOut = kDoorX + kDoorWidth / 2;
    for (float side : {-1.f, 1.f}) {
        // x ranges on this side, low end first.
        const auto x = [side](float a, float b) { return side < 0 ? glm::vec2(-b, -a) : glm::vec2(a, b); };
        // Mirroring swaps the ends as well as the signs, because slab needs the lower one first:
        // the wall between window and door runs from 1 to 1.8 on the right and from -1.8 to -1 on
        // the left.
        const glm::vec2 outer = x(doorOut, kHalfWidth), between = x(kWindowHalf, doorIn),
                        door = x(doorIn, doorOut);
        slab(s, root, "FrontWall", {outer.x, 0.f, kFront}, {outer.y, kHeight, kFront + t}, wall);
        slab(s, root, "FrontWall", {between.x, 0.f, kFront}, {between.y, kHeight, kFront + t}, wall);
        // Closes the wall from the top of the doorway, 2.1, up to the ceiling at 3, leaving the
        // doorway itself open.
        slab(s, root, "FrontWallAboveDoor", {door.x, kDoorHeight, kFront}, {door.y, kHeight, kFront + t},
             wall);
        // The corridor behind the door: where he waits.
        const float z0 = kFront + t, z1 = kFront + kCorridorLength;
        // The corridor is 0.4 wider than the doorway on each side, so its walls stay out of the
        // door frame. Its inner wall stands between 1.3 and 1.4 from the middle, clear of the
        // window's edge at 1, so it does not block the window.
        slab(s, root, "CorridorFloor", {door.x - 0.4f, -t, z0}, {door.y + 0.4f, 0.f, z1}, floor);
        slab(s, root, "CorridorCeiling", {door.x - 0.4f, 2.6f, z0}, {door.y + 0.4f, 2.7f, z1}, ceiling);
        slab(s, root, "CorridorWall", {door.x - 0.5f, 0.f, z0}, {door.x - 0.4f, 2.6f, z1}, wall);
        slab(s, root, "CorridorWall", {door.y + 0.4f, 0.f, z0}, {door.y + 0.5f, 2.6f, z1}, wall);
        slab(s, root, "CorridorEnd", {door.x - 0.4f, 0.f, z1}, {door.y + 0.4f, 2.6f, z1 + t}, wall);
    }
    // This piece and the next fill the wall under and over the window, leaving an opening from 1.1
    // to 2.65 high. Their width must match the inner ends of the "between" pieces above, or a gap
    // opens beside the window.
    slab(s, root, "FrontWallLow", {-kWindowHalf, 0.f, kFront}, {kWindowHalf, kWindowLow, kFront + t}, wall);
    slab(s, root, "FrontWallHigh", {-kWindowHalf, kWindowHigh, kFront}, {kWindowHalf, kHeight, kFront + t},
         wall);
    // The window: a frame, cross bars and the night outside.
    const Material frame = engine::makeMaterial({0.3f, 0.22f, 0.15f, 1.f}, TexturePattern::Wood);
    // The sill's top is level with the opening's lower edge, and it reaches 0.12 into the room.
    slab(s, root, "WindowSill", {-kWindowHalf - 0.1f, kWindowLow - 0.08f, kFront - 0.12f},
         {kWindowHalf + 0.1f, kWindowLow, kFront + 0.1f}, frame);
    slab(s, root, "WindowBarV", {-0.03f, kWindowLow, kFront + 0.02f}, {0.03f, kWindowHigh, kFront + 0.06f},
         frame);
    slab(s, root, "WindowBarH", {-kWindowHalf, 1.78f, kFront + 0.02f}, {kWindowHalf, 1.84f, kFront + 0.06f},
         frame);
    // Unlit, so neither the room's lamps nor the moonlight change the sky's colour.
    Material night = engine::makeMaterial({0.04f, 0.06f, 0.12f, 1.f});
    night.unlit = true;
    slab(s, root, "NightSky", {-4.f, -1.f, kFront + 4.f}, {4.f, 5.f, kFront + 4.1f}, night);
    Material moon = engine::makeMaterial({0.8f, 0.85f, 0.95f, 1.f});
    moon.unlit = true;
    // Placed to be seen through the window. From the default eye at (0, 1.3, -0.8) the line to the
    // moon's centre crosses the front wall at about x 0.52, y 2.51, just under the opening's top
    // at 2.65. Moving the eye, the window or the moon can hide it.
    engine::addPart(s, root, "Moon", engine::sharedSphere(), {0.9f, 3.4f, kFront + 3.9f}, glm::vec3(0.5f),
                    moon);
    // Almost black, so the trunks read as silhouettes against the sky a metre behind them.
    const Material tree = engine::makeMaterial({0.01f, 0.015f, 0.02f, 1.f});
    for (float x : {-1.8f, -0.6f, 1.5f})
        engine::addPart(s, root, "Tree", engine::sharedCylinder(), {x, 1.f, kFront + 3.f},
                        {0.25f, 4.f, 0.25f}, tree);
    Object& moonlight = s.createObject("Moonlight", &root);
    // A yaw of 180 would point straight back along -Z, so 190 sends the light from the window side
    // into the room, slightly askew, and the pitch tips it 25 degrees down.
    moonlight.transform().setLocalEulerAngles({25.f, 190.f, 0.f});
    auto& ml = moonlight.addComponent<engine::Light>();
    ml.type = engine::LightType::Directional;
    ml.color = {0.35f, 0.42f, 0.6f};
    ml.intensity = 0.35f;
}

// The TV, telephone and music box are children of the desk, so their positions are offsets from
// it: the TV at z 0.05 stands at 1.05 in the room. All three share the height 0.78, which has to
// follow the desk's top if that changes.
void buildFurniture(Scene& s, Object& root, OfficeLook& look, const std::string& monitorTarget) {
    Object& desk = engine::buildDesk(s, root);
    desk.transform().setLocalPosition({0.f, 0.f, 1.f});
    Object& tv = engine::buildTelevision(s, desk, monitorTarget, 0.75f);
    tv.transform().setLocalPosition({0.f, 0.78f, 0.05f});
    // The screen's renderer is kept so the look can reach it later; when the set has no such
    // child, tvScreen is left as it was.
    if (Object* screen = tv.findChild("Screen")) look.tvScreen = screen->getComponent<engine::MeshRenderer>();
    Object& phone = engine::buildTelephone(s, desk);
    phone.transform().setLocalPosition({-0.65f, 0.78f, -0.1f});
    phone.transform().setLocalEulerAngles({0.f, 20.f, 0.f});
    Object& box = engine::buildMusicBox(s, desk);
    box.transform().setLocalPosition({0.62f, 0.78f, -0.1f});
    box.transform().setLocalEulerAngles({0.f, -25.f, 0.f});
    // The TV's glow on the desk and the player's hands.
    look.screenGlow =
        engine::addPointLight(s, tv, "ScreenGlow", {0.f, 0.3f, -0.6f}, {0.55f, 0.75f, 0.6f}, 0.7f, 3.f);
    Object& chair = engine::buildChair(s, root);
    chair.transform().setLocalPosition({0.9f, 0.f, -0.2f});
    chair.transform().setLocalEulerAngles({0.f, 160.f, 0.f});
    // A bare bulb over the desk: the room's only warm light.
    Object& lamp = engine::buildLamp(s, root, {1.f, 0.78f, 0.5f}, 0.9f, 7.f, false);
    lamp.setName("DeskLamp");
    lamp.transform().setLocalPosition({0.f, 2.7f, 0.2f});
    // The bulb is found by its child name, which must stay in step with what buildLamp creates.
    look.deskLamp = lamp.findChild("Light")->getComponent<engine::Light>();
    // A shelf of water jars on the right wall, the way the view turns right.
    const Material shelf = engine::makeMaterial({0.32f, 0.22f, 0.14f, 1.f}, TexturePattern::Wood);
    Material jar = engine::makeMaterial({0.45f, 0.6f, 0.75f, 0.7f});
    jar.emission = {0.02f, 0.03f, 0.04f};
    for (int row = 0; row < 2; ++row) {
        // y is the top face of the shelf, 1 and then 1.55. Jars are 0.3 tall and centred 0.15
        // above it, so they stand on the wood, and the lower row ends 0.22 below the upper shelf's
        // underside at 1.52. The upper row is shifted 0.1 along z, so the two don't line up.
        const float y = 1.f + 0.55f * static_cast<float>(row);
        slab(s, root, "Shelf", {kHalfWidth - 0.4f, y - 0.03f, -1.6f}, {kHalfWidth, y, 0.6f}, shelf);
        for (int i = 0; i < 4; ++i)
            engine::addPart(s, root, "Jar", engine::sharedCylinder(),
                            {kHalfWidth - 0.2f, y + 0.15f, -1.4f + 0.5f * i + 0.1f * row},
                            {0.16f, 0.3f, 0.16f}, jar);
    }
}

// Builds both doors in one pass, with side -1 for the left. The hinge, light and bulb of each are
// looked up by child name and stored in that side's fields, so the look can work each door and
// lamp separately.
void buildDoors(Scene& s, Object& root, OfficeLook& look) {
    for (float side : {-1.f, 1.f}) {
        Object& door = engine::buildDoor(s, root, {kDoorWidth, kDoorHeight}, {0.33f, 0.2f, 0.13f, 1.f});
        door.setName(side < 0 ? "LeftDoorModel" : "RightDoorModel");
        // Half of the wall's 0.1 thickness, which puts the door in the middle of the wall.
        door.transform().setLocalPosition({side * kDoorX, 0.f, kFront + 0.05f});
        // Over the doorway inside the room, aimed down the corridor.
        Object& lamp = engine::buildLamp(s, root, {1.f, 0.85f, 0.55f}, 2.4f, 6.f, true);
        lamp.setName(side < 0 ? "LeftDoorLight" : "RightDoorLight");
        lamp.transform().setLocalPosition({side * kDoorX, kDoorHeight + 0.3f, kFront - 0.25f});
        Object* light = lamp.findChild("Light");
        // The lamp is placed first because the aim depends on where the light stands. From about y
        // 2.4, z 4.25 the line to this target passes the wall's inner face at y 2.06, just under
        // the 2.1 lintel; a higher lamp or a farther target would point the beam at the wall.
        light->transform().lookAt(glm::vec3(side * kDoorX, 0.3f, kFront + 1.3f));
        (side < 0 ? look.leftHinge : look.rightHinge) = door.findChild("Hinge");
        (side < 0 ? look.leftLight : look.rightLight) = light->getComponent<engine::Light>();
        (side < 0 ? look.leftBulb : look.rightBulb) =
            lamp.findChild("Bulb")->getComponent<engine::MeshRenderer>();
    }
}

// Pies and logs are all created here, inactive, and stored in index order, so a count can be shown
// by activating that many from the front of a list.
void buildKitchen(Scene& s, Object& root, OfficeLook& look) {
    const Material wood = engine::makeMaterial({0.4f, 0.27f, 0.16f, 1.f}, TexturePattern::Wood);
    const Material dough = engine::makeMaterial({0.85f, 0.72f, 0.48f, 1.f}, TexturePattern::Noise, 3.f);
    const Material baked = engine::makeMaterial({0.7f, 0.42f, 0.18f, 1.f}, TexturePattern::Noise, 3.f);
    const Material iron = engine::makeMaterial({0.12f, 0.11f, 0.11f, 1.f}, TexturePattern::Noise, 2.f);

    // The table: the batch being shaped on the board, the tray of baked pies beside it.
    Object& table = s.createObject("KitchenTable", &root);
    // Everything on the table is placed relative to it, so kTablePosition alone moves the whole
    // group.
    table.transform().setLocalPosition(kTablePosition);
    engine::buildDesk(s, table, {1.6f, kTableHeight, 0.8f});
    slab(s, table, "Board", {-0.75f, kTableHeight, -0.3f}, {0.05f, kTableHeight + 0.02f, 0.3f},
         engine::makeMaterial({0.55f, 0.4f, 0.25f, 1.f}, TexturePattern::Wood));
    slab(s, table, "Tray", {0.15f, kTableHeight, -0.3f}, {0.75f, kTableHeight + 0.02f, 0.3f},
         engine::makeMaterial({0.5f, 0.5f, 0.52f, 1.f}));
    for (int i = 0; i < 12; ++i) {
        // Four pies to a row and three rows, relying on whole-number division: pie 7 is column 3,
        // row 1, so x is 0.51 and z is 0.
        const float x = static_cast<float>(i % 4) * 0.17f, z = static_cast<float>(i / 4) * 0.17f - 0.17f;
        Object& pie = engine::addPart(s, table, "BatchPie" + std::to_string(i), engine::sharedSphere(),
                                      {-0.62f + x, kTableHeight + 0.05f, z}, {0.13f, 0.06f, 0.09f}, dough);
        pie.setActive(false);
        look.pies.emplace_back(pie);
        // The tray is narrower than the board, so column spacing is squeezed by 0.85. The last
        // column's centre lands at about 0.65 and its edge at 0.72, inside the tray's 0.75;
        // unsqueezed it would reach 0.795 and hang over.
        Object& done =
            engine::addPart(s, table, "TrayPie" + std::to_string(i), engine::sharedSphere(),
                            {0.22f + x * 0.85f, kTableHeight + 0.05f, z}, {0.13f, 0.06f, 0.09f}, baked);
        done.setActive(false);
        look.trayPieModels.emplace_back(done);
    }

    // The wood stove against the back wall, its open firebox facing the room.
    Object& stove = s.createObject("WoodStove", &root);
    stove.transform().setLocalPosition(kStovePosition);
    // The slabs leave a firebox 0.74 wide, from 0.08 to 0.55 high, open towards +Z. The logs and
    // flames below are placed to fit inside it.
    slab(s, stove, "StoveBack", {-0.45f, 0.f, -0.4f}, {0.45f, 1.f, -0.3f}, iron);
    slab(s, stove, "StoveLeft", {-0.45f, 0.f, -0.3f}, {-0.37f, 1.f, 0.4f}, iron);
    slab(s, stove, "StoveRight", {0.37f, 0.f, -0.3f}, {0.45f, 1.f, 0.4f}, iron);
    slab(s, stove, "StoveTop", {-0.45f, 0.55f, -0.3f}, {0.45f, 1.f, 0.4f}, iron);
    slab(s, stove, "StoveBottom", {-0.37f, 0.f, -0.3f}, {0.37f, 0.08f, 0.4f}, iron);
    // Centred at 2 and 2 tall, it runs from the stove's top at 1 to the ceiling at 3, so it
    // depends on both heights.
    engine::addPart(s, stove, "Chimney", engine::sharedCylinder(), {0.f, 2.f, -0.1f}, {0.2f, 2.f, 0.2f},
                    iron);
    const Material log = engine::makeMaterial({0.35f, 0.22f, 0.12f, 1.f}, TexturePattern::Wood, 2.f);
    for (int i = 0; i < 32; ++i) {
        // Eight logs to a layer, four layers, filled from the bottom left: log 13 is column 5 of
        // layer 1, at x 0.12, y 0.19. The top layer's centre is at 0.33, below the firebox's roof.
        // Turned 90 degrees about X, each log lies front to back.
        const float x = -0.28f + static_cast<float>(i % 8) * 0.08f,
                    y = 0.12f + static_cast<float>(i / 8) * 0.07f;
        Object& l = engine::addPart(s, stove, "StoveLog" + std::to_string(i), engine::sharedCylinder(),
                                    {x, y, 0.05f}, {0.06f, 0.25f, 0.06f}, log, {90.f, 0.f, 0.f});
        l.setActive(false);
        look.logs.emplace_back(l);
    }
    // Flames and their light hang under one object, so switching it on or off changes both
    // together.
    Object& fire = s.createObject("StoveFire", &stove);
    for (int i = 0; i < 5; ++i)
        engine::addPart(
            s, fire, "Flame", engine::sharedSphere(), {-0.2f + 0.1f * i, 0.3f + 0.03f * (i % 2), 0.1f},
            {0.07f, 0.15f + 0.04f * (i % 2), 0.06f}, glow({0.85f, 0.28f + 0.06f * (i % 3), 0.05f}));
    // The light sits at z 0.6, in front of the stove's mouth at 0.4, so it shines from the room
    // side of the iron.
    look.fireLight =
        engine::addPointLight(s, fire, "FireLight", {0.f, 0.4f, 0.6f}, {1.f, 0.5f, 0.2f}, 1.4f, 4.f);
    fire.setActive(false);
    look.fire = fire;

    // The chopping block with its axe and a pile of unsplit logs.
    Object& block = s.createObject("ChoppingBlockModel", &root);
    block.transform().setLocalPosition(kBlockPosition);
    engine::addPart(s, block, "Stump", engine::sharedCylinder(), {0.f, 0.25f, 0.f}, {0.55f, 0.5f, 0.55f},
                    log);
    for (int i = 0; i < 5; ++i)
        engine::addPart(s, block, "Pile", engine::sharedCylinder(),
                        {-0.2f + 0.12f * (i % 3), 0.07f + 0.12f * (i / 3), 0.65f}, {0.12f, 0.5f, 0.12f}, log,
                        {0.f, 0.f, 90.f});
    // The axe's origin is the foot of the haft, which runs from 0 to 0.7 above it with the blade
    // near the top. Turning this object therefore swings the blade around the grip end.
    Object& axe = s.createObject("Axe", &block);
    axe.transform().setLocalPosition({0.f, 0.55f, -0.15f});
    engine::addPart(s, axe, "Haft", engine::sharedCylinder(), {0.f, 0.35f, 0.f}, {0.05f, 0.7f, 0.05f}, wood);
    engine::addPart(s, axe, "Blade", engine::sharedBox(), {0.f, 0.68f, 0.1f}, {0.03f, 0.14f, 0.2f},
                    engine::makeMaterial({0.6f, 0.6f, 0.62f, 1.f}));
    look.axe = axe;
    engine::addPointLight(s, block, "BlockLamp", {0.5f, 2.4f, 0.f}, {0.9f, 0.75f, 0.5f}, 0.6f, 3.5f);
}

void buildVisitors(Scene& s, Object& root, OfficeLook& look) {
    for (float side : {-1.f, 1.f}) {
        // In the corridor just past the doorway, facing into the room.
        // Leaning in at the doorway each time he comes (OfficeLook plays the lean again).
        Object& f = addRoamer(s, root, side < 0 ? "LeftDoorVisitor" : "RightDoorVisitor",
                              {{"Lean", "Lean", false}}, "Lean")
                        .object();
        f.getComponent<engine::Model>()->posesPerSecond = kFigureSteps;
        // This is 0.8 behind the wall's far face, well short of the corridor's end, and on the
        // line the door lamp is aimed along.
        f.transform().setLocalPosition({side * kDoorX, 0.f, kFront + 0.9f});
        // The figures face +Z as built, so half a turn makes them look back into the room.
        f.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        f.setActive(false);
        (side < 0 ? look.leftDoorFigure : look.rightDoorFigure) = f;
    }
    // Gena pressed to the glass: a pale face filling the window above the TV set, its
    // eyes glowing, her palms flat on the pane, so she is seen the moment she comes. A lamp
    // of her own and her skin's own glow show her faintly in the dark, and whole while the
    // right light is on her.
    Object& gena = s.createObject("GenaAtWindow", &root);
    // Only the colours come from genaStyle(); the figure at the window is put together from
    // spheres here and loads no model.
    const Material pale = engine::makeMaterial(genaStyle().body, TexturePattern::Noise, 2.f);
    // Every part below is offset from this point, so the face, palms and glow move together. At
    // 1.4 tall the head spans 1.4 to 2.8, past the top of the window's opening.
    constexpr float kFaceX = 0.25f, kFaceY = 2.1f;
    const auto sphere = engine::sharedSphere();
    // genaSkin collects the head and both palms. Eyes, pupils and mouth stay out of it, so a
    // change to the skin leaves them alone.
    look.genaSkin.emplace_back(
        engine::addPart(s, gena, "GenaHead", sphere, {kFaceX, kFaceY, kFront + 0.72f}, {1.2f, 1.4f, 0.9f}, pale)
            .getComponent<engine::MeshRenderer>());
    Material eye = engine::makeMaterial({0.2f, 0.2f, 0.22f, 1.f});
    eye.emission = genaStyle().eyes;
    Material black = engine::makeMaterial({0.01f, 0.01f, 0.01f, 1.f});
    // Unlit, so pupils and mouth stay black even with her lamp right in front of them.
    black.unlit = true;
    for (float side : {-1.f, 1.f}) {
        // Depths are layered towards the player: the head's front is at kFront + 0.27, the eyes'
        // at 0.25, the pupils' at 0.23 and the palms' at 0.17. Moving one part back by a few
        // centimetres can bury it in the one behind.
        engine::addPart(s, gena, "GenaEye", sphere, {kFaceX + side * 0.25f, kFaceY + 0.13f, kFront + 0.3f},
                        {0.26f, 0.3f, 0.1f}, eye);
        engine::addPart(s, gena, "GenaPupil", sphere, {kFaceX + side * 0.24f, kFaceY + 0.11f, kFront + 0.245f},
                        {0.07f, 0.09f, 0.03f}, black);
        look.genaSkin.emplace_back(
            engine::addPart(s, gena, "GenaPalm", sphere, {kFaceX + side * 0.75f, kFaceY - 0.45f, kFront + 0.2f},
                            {0.3f, 0.38f, 0.06f}, pale)
                .getComponent<engine::MeshRenderer>());
    }
    engine::addPart(s, gena, "GenaMouth", sphere, {kFaceX, kFaceY - 0.36f, kFront + 0.31f}, {0.42f, 0.12f, 0.05f},
                    black);
    // The lamp hangs between the pane and the face, so it lights the side the player sees. Its
    // short reach of 1.1 still takes in the palms, about 0.87 away.
    look.genaGlow =
        engine::addPointLight(s, gena, "GenaGlow", {kFaceX, kFaceY, kFront + 0.15f}, {0.6f, 0.7f, 0.9f}, 1.f, 1.1f);
    gena.setActive(false);
    look.genaFigure = gena;
    // The dark body colour serves only the box figure. A loaded model brings its own materials, so
    // the loop below scales their colour to a twentieth, 0.6 becoming 0.03, while alpha and
    // emission stay as they are.
    engine::FigureStyle dark = roamerStyle();
    dark.body = {0.02f, 0.02f, 0.02f, 1.f};
    engine::Model& shadow = addRoamer(s, root, "EyesInTheDark", {{"Idle", "Idle"}}, "Idle", dark);
    // A black shape in the dark: only what glows (his eyes) shows.
    if (shadow.loaded())
        for (auto& part : shadow.parts())
            if (auto* r = part->getComponent<engine::MeshRenderer>())
                r->material.color *= glm::vec4(0.05f, 0.05f, 0.05f, 1.f);
    shadow.posesPerSecond = kFigureSteps;
    Object& inTheDark = shadow.object();
    // Inside the room, between the desk at z 1 and the front wall at 4.5, and turned to face the
    // chair.
    inTheDark.transform().setLocalPosition({-0.3f, 0.f, 2.7f});
    inTheDark.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
    inTheDark.setActive(false);
    look.darkFigure = inTheDark;
}

void buildJumpscare(Scene& s, Object& root, OfficeLook& look) {
    // A camera of its own at the eye's pose: the night hides the office camera for the
    // jumpscare, and the figures lunge at this one.
    Object& rig = s.createObject("JumpscareRig", &root);
    auto& cam = rig.addComponent<engine::Camera>();
    // The same angle as the camera placeEye creates, so cutting from that one to this does not
    // zoom.
    cam.fieldOfView = 62.f;
    // Ranks above the close-up camera's 1 and the created eye's 0. It starts disabled, so it has
    // no effect until the jumpscare turns it on.
    cam.depth = 10;
    cam.ambient = {0.12f, 0.03f, 0.03f};
    cam.fogStart = 2.f;
    cam.fogEnd = 9.f;
    cam.setEnabled(false);
    look.jumpscareCamera = cam;
    look.jumpscareRig = rig;
    for (bool gena : {false, true}) {
        // Each lunges at the lens as the jumpscare begins (OfficeLook plays it), the face held
        // close, mouth open, once the clip has ended.
        engine::Model& figure =
            gena ? addModelFigure(s, rig, "JumpscareGena", "models/gena_window.glb", genaStyle(),
                                  {{"Lunge", "Lunge", false}}, "Lunge")
                 : addRoamer(s, rig, "JumpscareRoamer", {{"Lunge", "Lunge", false}}, "Lunge");
        OfficeLook::Lunger& lunger = gena ? look.genaLunge : look.roamerLunge;
        // Records whether the real model is shown. headAtEnd is measured only then, since the box
        // figure has no clip to sample, and it is in the figure's own space, before the half turn
        // given below.
        lunger.modelled = figure.loaded();
        if (figure.loaded()) lunger.headAtEnd = jointAtClipEnd(figure, "Head", "Lunge");
        Object* f = &figure.object();
        // The rig looks along +Z and so does the figure as built; half a turn brings it face to
        // face with the lens.
        f->transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        f->setActive(false);
        (gena ? look.jumpscareGena : look.jumpscareRoamer) = f;
    }
    // The night's jumpscare panels cover the screen; thinned to a red wash, they let the lunge through.
    for (int i = 0;; ++i) {
        // Panels are numbered from 0 and the loop ends at the first number that has no object or
        // no Image. With 0, 1 and 3 present, 3 would keep its full colour, so the numbering must
        // have no gaps.
        Object* panel = s.findByName("Jumpscare" + std::to_string(i));
        auto* image = panel ? panel->getComponent<engine::Image>() : nullptr;
        if (!image) break;
        image->color = {0.5f, 0.02f, 0.02f, 0.22f};
    }
    // Built with zero intensity, so it gives no light until something raises it. As a child of the
    // rig it stays just ahead of the lens.
    look.jumpscareLight =
        engine::addPointLight(s, rig, "JumpscareLight", {0.f, 0.15f, 0.05f}, {1.f, 0.3f, 0.2f}, 0.f, 3.f);
}

// Sets up the lens, haze and depth but no pose: the camera stays disabled at root's origin until
// it is placed and enabled. Depth 1 puts it above the eye and below the jumpscare.
void buildCloseUp(Scene& s, Object& root, OfficeLook& look) {
    Object& o = s.createObject("CloseUpCamera", &root);
    auto& cam = o.addComponent<engine::Camera>();
    cam.fieldOfView = 55.f;
    cam.depth = 1;
    cam.ambient = {0.07f, 0.06f, 0.06f};
    cam.fogStart = 3.f;
    cam.fogEnd = 10.f;
    cam.setEnabled(false);
    look.closeUpCamera = cam;
}

void placeEye(Scene& s, Object& root, OfficeLook& look) {
    Object* eye = s.findByName("OfficeCamera");
    if (!eye) eye = &s.createObject("OfficeCamera", &root);
    // A position at the origin counts as not set, which covers both a newly created object and a
    // scene camera left at zero. A camera meant to stand exactly at the origin would be moved too.
    if (glm::length(eye->transform().localPosition()) < 1e-4f)
        eye->transform().setLocalPosition({0.f, 1.3f, -0.8f});
    // Field of view, depth and the downward tilt are given only along with a new camera; one the
    // scene already has keeps its own.
    if (!eye->getComponent<engine::Camera>()) {
        auto& cam = eye->addComponent<engine::Camera>();
        cam.fieldOfView = 62.f;
        cam.depth = 0;
        eye->transform().setLocalEulerAngles({8.f, 0.f, 0.f});  // slightly down at the desk
    }
    auto* cam = eye->getComponent<engine::Camera>();
    // Ambient light and fog are set in either case, so the office has the same haze whichever
    // camera it uses.
    cam->ambient = {0.05f, 0.05f, 0.065f};
    cam->fogStart = 3.f;
    cam->fogEnd = 11.f;
    look.eye = eye;
    // The resting pose is read last, after the defaults above are applied. Taken earlier, a newly
    // created eye would record the origin and no tilt instead of (0, 1.3, -0.8) and 8 degrees.
    look.eyeBasePosition = eye->transform().localPosition();
    look.eyeBasePitch = eye->transform().localEulerAngles().x;
}

}  // namespace looks::office_look_parts
