// A small glTF binary made in code for the model tests: one triangle skinned to two
// joints, a clip and an emissive material, optionally damaged before it is packed.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <vector>

namespace assets_test {

using nlohmann::json;

// A glTF binary of one triangle skinned to two joints (Root, and Arm 1 m above it), with a
// clip "Raise" turning Arm 90 degrees about Z over 2 s and an emissive material. edit may
// damage the document before it is packed.
inline std::vector<std::uint8_t> tinyGlb(const std::function<void(json&)>& edit = {}) {
    std::vector<std::uint8_t> bin;
    // Appends raw bytes to bin and returns the offset they start at. It adds no padding, so
    // offsets stay 4-byte aligned only while each block's size is a multiple of 4.
    auto put = [&](const void* data, std::size_t size) {
        const std::size_t at = bin.size();
        bin.resize(at + size);
        std::memcpy(bin.data() + at, data, size);
        return at;
    };
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 2, 0};
    // The accessor counts 3 indices, so the fourth value is never drawn; it makes the block 8
    // bytes instead of 6 and keeps the float blocks after it aligned.
    const std::uint16_t indices[] = {0, 1, 2, 0};  // padded to 4 bytes
    // Four joint slots per vertex: the first two vertices follow joint 0 and the top one, at (0,
    // 2, 0), follows joint 1. At the end of the clip that vertex has swung about (0, 1, 0) to (-1,
    // 1, 0).
    const std::uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    glm::mat4 ibm[2] = {glm::mat4(1.f), glm::mat4(1.f)};
    // Column 3 of a glm matrix is its translation. Moving down by 1 undoes Arm's rest height, so
    // the skin leaves the triangle unchanged in the rest pose.
    ibm[1][3] = glm::vec4(0.f, -1.f, 0.f, 1.f);
    const float times[] = {0.f, 2.f};
    const glm::quat turn = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
    // glTF stores quaternions as x, y, z, w, so the components are written by name rather than
    // copied from glm::quat's memory. The first key is the identity.
    const float rotations[] = {0, 0, 0, 1, turn.x, turn.y, turn.z, turn.w};
    json views = json::array();
    auto view = [&](const void* data, std::size_t size) {
        views.push_back({{"buffer", 0}, {"byteOffset", put(data, size)}, {"byteLength", size}});
        return views.size() - 1;
    };
    // The accessor numbers used here (0 to 2 for the attributes, 3 for the matrices, 4 for the
    // indices, 5 and 6 for the clip) are positions in the accessors list filled in below, so
    // reordering that list means renumbering these.
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0, 2}}}}},
        {"nodes",
         {{{"name", "Root"}, {"children", {1}}},
          {{"name", "Arm"}, {"translation", {0, 1, 0}}},
          {{"name", "Body"}, {"mesh", 0}, {"skin", 0}}}},
        {"skins", {{{"joints", {0, 1}}, {"inverseBindMatrices", 3}}}},
        {"materials",
         {{{"emissiveFactor", {1, 0.5, 0}},
           {"extensions", {{"KHR_materials_emissive_strength", {{"emissiveStrength", 4}}}}},
           {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.5, 0.5, 1}}}}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 1}, {"WEIGHTS_0", 2}}}, {"indices", 4}, {"material", 0}}}}}}},
        {"animations",
         {{{"name", "Raise"},
           {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}},
           {"samplers", {{{"input", 5}, {"output", 6}, {"interpolation", "LINEAR"}}}}}}},
    };
    // Each view() call appends its data as the list is built. Braced lists are evaluated left to
    // right, so accessor i uses buffer view i. The blocks start at 0, 36, 48, 96, 224, 232 and
    // 240, and bin ends at 272 bytes.
    doc["accessors"] = {
        {{"bufferView", view(positions, sizeof positions)}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"},
         {"min", {0, 0, 0}}, {"max", {1, 2, 0}}},
        {{"bufferView", view(joints, sizeof joints)}, {"componentType", 5121}, {"count", 3}, {"type", "VEC4"}},
        {{"bufferView", view(weights, sizeof weights)}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
        {{"bufferView", view(ibm, sizeof ibm)}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}},
        {{"bufferView", view(indices, sizeof indices)}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
        {{"bufferView", view(times, sizeof times)}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"},
         {"min", {0}}, {"max", {2}}},
        {{"bufferView", view(rotations, sizeof rotations)}, {"componentType", 5126}, {"count", 2}, {"type", "VEC4"}},
    };
    // Views and buffer length are taken only now, because the view() calls above were still adding
    // to both.
    doc["bufferViews"] = views;
    doc["buffers"] = {{{"byteLength", bin.size()}}};
    // Runs on the finished document but before the lengths below are computed, so an edit changes
    // the JSON while the container around it stays consistent. The binary data is out of its
    // reach.
    if (edit) edit(doc);
    std::string text = doc.dump();
    while (text.size() % 4) text += ' ';
    // Writes the low byte first whatever the host's byte order: 0x46546C67 comes out as 67 6C 54
    // 46.
    auto u32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    std::vector<std::uint8_t> glb;
    u32(glb, 0x46546C67u);  // "glTF"
    u32(glb, 2);
    // The total covers the 12-byte header, two 8-byte chunk headers and both bodies, with text
    // already padded: 300 + text.size() for the 272-byte bin.
    u32(glb, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    u32(glb, static_cast<std::uint32_t>(text.size()));
    u32(glb, 0x4E4F534Au);  // "JSON"
    glb.insert(glb.end(), text.begin(), text.end());
    u32(glb, static_cast<std::uint32_t>(bin.size()));
    u32(glb, 0x004E4942u);  // "BIN"
    glb.insert(glb.end(), bin.begin(), bin.end());
    return glb;
}

}  // namespace assets_test
