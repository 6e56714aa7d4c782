// tinygltf parses the file; this turns its document into the engine's model. Every read
// of a buffer goes through Reader, which checks the accessor against its view and buffer,
// so a damaged file is refused instead of read out of bounds.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <map>
#include <memory>

#include "engine/assets/gltf_import.h"
#include "engine/assets/gltf_reader.h"
#include "engine/core/log.h"
#include "engine/render/texture_gen.h"

namespace engine {
namespace {

// Decodes an embedded image into 8-bit RGBA, rows as stored (top first): glTF's texture
// coordinate v = 0 is the image's top row, and GL samples t = 0 at the first row uploaded.
bool decodeImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used further.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) {
        if (err) *err += "an image could not be decoded; ";
        return false;
    }
    // These fields must describe the decoded pixels rather than the file, because
    // Importer::image() accepts only four components of 8 bits with a byte count that matches
    // width and height.
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The pixels were copied into the image above, so stb's buffer has to be released here.
    stbi_image_free(pixels);
    return true;
}

// Reads a node's transform relative to its parent, from a full matrix if there is one and
// otherwise from separate parts. A part the file leaves out keeps the JointPose default, which is
// the identity.
JointPose localPose(const tinygltf::Node& n) {
    JointPose p;
    // glTF and glm both store matrices column by column, so the 16 numbers are copied in order.
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        p.translation = glm::vec3(m[3]);
        p.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
        // Dividing each column by its length leaves the rotation alone: a column (0, 2, 0) gives
        // scale 2 and direction (0, 1, 0). The small floor avoids dividing by zero when an axis is
        // scaled to nothing.
        const glm::mat3 r{glm::vec3(m[0]) / std::max(p.scale.x, 1e-8f),
                          glm::vec3(m[1]) / std::max(p.scale.y, 1e-8f),
                          glm::vec3(m[2]) / std::max(p.scale.z, 1e-8f)};
        p.rotation = glm::normalize(glm::quat_cast(r));
        return p;
    }
    if (n.translation.size() == 3) p.translation = {n.translation[0], n.translation[1], n.translation[2]};
    // glTF stores quaternions as x, y, z, w, while glm's constructor takes w first.
    if (n.rotation.size() == 4)
        p.rotation =
            glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                     static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) p.scale = {n.scale[0], n.scale[1], n.scale[2]};
    return p;
}

// tinygltf uses -1 for a reference that is absent, so this one test covers both "none" and "past
// the end".
bool inRange(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Builds a ModelAsset from one parsed document, for a single run(). The order of steps matters:
// parents_ feeds buildSkeleton, which fills jointOf_ and skinJoint_; readVariantNames sets
// variantCount_; visit needs skinJoint_ and variantCount_ for its meshes, and readClip needs
// jointOf_. The first step that fails ends the run with the output half filled, and
// loadModelFromMemory then discards it.
class Importer {
  public:
    Importer(const tinygltf::Model& m, std::string& error) : m_(m), read_(m, error) {}

    bool run(ModelAsset& out) {
        // A file that names no default scene is read from its first one.
        const int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
        if (!inRange(scene, m_.scenes.size())) return read_.fail("the file has no scene");
        // glTF lists only children, but buildSkeleton has to climb from a joint to its root, so
        // the links are turned round here. -1 marks a root.
        parents_.assign(m_.nodes.size(), -1);
        for (std::size_t i = 0; i < m_.nodes.size(); ++i)
            for (int c : m_.nodes[i].children)
                if (inRange(c, m_.nodes.size())) parents_[static_cast<std::size_t>(c)] = static_cast<int>(i);
        if (!buildSkeleton(out.skeleton)) return false;
        if (!readVariantNames(out.variants)) return false;
        for (int root : m_.scenes[static_cast<std::size_t>(scene)].nodes)
            if (!visit(root, glm::mat4(1.f), out, 0)) return false;
        // readPrimitive skips points, lines and primitives without a full triangle and reports no
        // error, so a file with nothing else arrives here without parts.
        if (out.parts.empty()) return read_.fail("the file has no triangles");
        for (const tinygltf::Animation& a : m_.animations)
            if (!readClip(a, out)) return false;
        return true;
    }

  private:
    // The first skin's joints and every node above them, parents before children.
    bool buildSkeleton(Skeleton& skeleton) {
        // -1 marks a node that is not a joint. In a file without a skin this holds for all nodes:
        // the skeleton stays empty, meshes are placed by their nodes, and readClip drops the
        // channels.
        jointOf_.assign(m_.nodes.size(), -1);
        if (m_.skins.empty()) return true;
        std::vector<bool> wanted(m_.nodes.size(), false);
        for (int j : m_.skins.front().joints) {
            if (!inRange(j, m_.nodes.size())) return read_.fail("a joint is not a node");
            // Nodes above a joint are needed even when the skin does not list them, because their
            // transforms move the joint. The climb stops at a marked node, whose ancestors are
            // marked already; this also ends it when the parent links form a loop.
            for (int n = j; n >= 0 && !wanted[static_cast<std::size_t>(n)];
                 n = parents_[static_cast<std::size_t>(n)])
                wanted[static_cast<std::size_t>(n)] = true;
        }
        // Depth first from the roots, so a parent always comes first.
        std::vector<int> stack;
        // Pushed from last to first so that the lowest root is popped first: roots 0 and 5 go on
        // as 5, 0 and come off as 0, 5.
        for (std::size_t i = m_.nodes.size(); i-- > 0;)
            if (wanted[i] && parents_[i] < 0) stack.push_back(static_cast<int>(i));
        while (!stack.empty()) {
            const auto u = static_cast<std::size_t>(stack.back());
            stack.pop_back();
            // A node that already has a joint index has been reached a second time, which cannot
            // happen in a tree.
            if (jointOf_[u] >= 0) return read_.fail("the node tree has a cycle");
            // Checked before the joint is added, so a skeleton of exactly kMaxModelJoints joints
            // is still accepted.
            if (skeleton.joints.size() >= static_cast<std::size_t>(kMaxModelJoints))
                return read_.fail("the skeleton has more than " + std::to_string(kMaxModelJoints) +
                                  " joints");
            Joint j;
            j.name = m_.nodes[u].name;
            // In a tree the parent was popped earlier, so its index is known and lower than this
            // one, as Skeleton::skinMatrices requires.
            j.parent = parents_[u] >= 0 ? jointOf_[static_cast<std::size_t>(parents_[u])] : -1;
            j.rest = localPose(m_.nodes[u]);
            jointOf_[u] = static_cast<int>(skeleton.joints.size());
            skeleton.joints.push_back(j);
            const std::vector<int>& children = m_.nodes[u].children;
            // Reversed for the same reason as the roots: the first child is popped first and
            // joints keep the file's order. Children that lead to no joint are left out.
            for (auto c = children.rbegin(); c != children.rend(); ++c)
                if (inRange(*c, m_.nodes.size()) && wanted[static_cast<std::size_t>(*c)]) stack.push_back(*c);
        }
        const tinygltf::Skin& skin = m_.skins.front();
        std::vector<float> ibm;
        // A skin may leave its inverse bind matrices out; the joints then keep the identity from
        // Joint.
        if (skin.inverseBindMatrices >= 0 && !read_.floats(skin.inverseBindMatrices, 16, ibm)) return false;
        if (!ibm.empty() && ibm.size() < skin.joints.size() * 16)
            return read_.fail("too few inverse bind matrices");
        for (std::size_t i = 0; i < skin.joints.size(); ++i) {
            const int joint = jointOf_[static_cast<std::size_t>(skin.joints[i])];
            // Catches a joint the walk never reached, for example one whose ancestors form a loop
            // and so have no root.
            if (joint < 0) return read_.fail("a joint is outside the scene's node tree");
            // Vertices name joints by their place in the skin's list, and this table turns that
            // place into a skeleton index. If the skin lists nodes 7 and 4, and those became
            // joints 3 and 2, the table is {3, 2}.
            skinJoint_.push_back(joint);
            if (!ibm.empty())
                skeleton.joints[static_cast<std::size_t>(joint)].inverseBind = glm::make_mat4(&ibm[i * 16]);
        }
        return true;
    }

    // Walks the scene depth first, multiplying transforms on the way down, and turns each mesh it
    // meets into parts. The depth limit ends the recursion when the child lists form a loop; it
    // also refuses a proper tree nested deeper than 64 levels below its root.
    bool visit(int node, const glm::mat4& parent, ModelAsset& out, int depth) {
        if (!inRange(node, m_.nodes.size()) || depth > 64) return read_.fail("the node tree is broken");
        const tinygltf::Node& n = m_.nodes[static_cast<std::size_t>(node)];
        const glm::mat4 world = parent * toMatrix(localPose(n));
        if (n.mesh >= 0) {
            if (!inRange(n.mesh, m_.meshes.size())) return read_.fail("a node's mesh is missing");
            // A skinned mesh's place is its joints' (glTF ignores the node's transform).
            const bool skinned = n.skin >= 0 && !skinJoint_.empty();
            // Each primitive becomes a part of its own under the node's name. A mesh used by two
            // nodes is read once for each, since the placement is written into its vertices.
            for (const tinygltf::Primitive& p : m_.meshes[static_cast<std::size_t>(n.mesh)].primitives)
                if (!readPrimitive(p, skinned ? glm::mat4(1.f) : world, skinned, n.name, out)) return false;
        }
        for (int c : n.children)
            if (!visit(c, world, out, depth + 1)) return false;
        return true;
    }

    // Reads one primitive into a mesh: first all arrays, then the checks on their lengths and
    // indices, and only then the vertices, so the loops below can index without further tests.
    // Returning true without adding a part means the primitive was skipped; false refuses the
    // whole file.
    bool readPrimitive(const tinygltf::Primitive& p, const glm::mat4& place, bool skinned,
                       const std::string& name, ModelAsset& out) {
        // A mode of -1 was not given in the file, and glTF's default is triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return true;  // points and lines: not drawn
        auto attribute = [&](const char* key) {
            auto it = p.attributes.find(key);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<float> positions, normals, uvs, weights;
        std::vector<std::uint32_t> joints, indices;
        if (!read_.floats(attribute("POSITION"), 3, positions)) return false;
        // The number of positions sets the vertex count that the other attributes must match.
        const std::size_t count = positions.size() / 3;
        if (attribute("NORMAL") >= 0 && !read_.floats(attribute("NORMAL"), 3, normals)) return false;
        if (attribute("TEXCOORD_0") >= 0 && !read_.floats(attribute("TEXCOORD_0"), 2, uvs)) return false;
        // Only the first set of four joints and weights per vertex is read. Both attributes are
        // required on a skinned mesh, and neither is looked at on a rigid one.
        if (skinned && (!read_.integers(attribute("JOINTS_0"), 4, joints) ||
                        !read_.floats(attribute("WEIGHTS_0"), 4, weights)))
            return false;
        if (p.indices >= 0) {
            if (!read_.integers(p.indices, 1, indices)) return false;
        } else {
            // Without an index list the vertices are used in order, so later code can rely on
            // having indices.
            for (std::size_t i = 0; i < count; ++i) indices.push_back(static_cast<std::uint32_t>(i));
        }
        // Empty normals and texture coordinates were simply not in the file and pass. For 100
        // vertices the others must hold 300 normal numbers, 200 texture coordinates, and 400
        // joints and 400 weights if skinned.
        if ((!normals.empty() && normals.size() != count * 3) || (!uvs.empty() && uvs.size() != count * 2) ||
            (skinned && (joints.size() != count * 4 || weights.size() != count * 4)))
            return read_.fail("a mesh's attributes differ in length");
        // Integer division drops an unfinished last triangle: 8 indices become 6.
        indices.resize(indices.size() / 3 * 3);
        for (std::uint32_t i : indices)
            if (i >= count) return read_.fail("an index is past the mesh's vertices");
        // Nothing to draw is not an error; the primitive just adds no part.
        if (indices.empty()) return true;

        auto mesh = std::make_shared<Mesh>();
        // Normals need the inverse transpose to stay perpendicular to a surface that is scaled
        // unevenly. A scale of (2, 1, 1) multiplies them by (0.5, 1, 1), and the normalize below
        // restores their length. For a skinned mesh the placement is the identity and this changes
        // nothing.
        const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
        mesh->vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Vertex& v = mesh->vertices[i];
            v.position = glm::vec3(
                place * glm::vec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.f));
            if (!normals.empty())
                v.normal = glm::normalize(normalPlace *
                                          glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
            if (!uvs.empty()) v.uv = {uvs[i * 2], uvs[i * 2 + 1]};
        }
        if (skinned && !readSkin(joints, weights, *mesh)) return false;
        mesh->indices = std::move(indices);
        // The part must have its material before readVariants runs, because that material is the
        // default for each variant.
        ModelPart part{name, std::move(mesh), material(p.material), {}};
        if (!readVariants(p, part)) return false;
        out.parts.push_back(std::move(part));
        return true;
    }

    // Collects the file's variant names in their order, which is the numbering that the
    // primitives' mappings use. A file without the extension has no variants and is accepted.
    bool readVariantNames(std::vector<std::string>& names) {
        auto ext = m_.extensions.find("KHR_materials_variants");
        if (ext == m_.extensions.end()) return true;
        const tinygltf::Value& list = ext->second.Get("variants");
        if (!list.IsArray()) return read_.fail("the material variants are not a list");
        for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
            const tinygltf::Value& name = list.Get(static_cast<int>(i)).Get("name");
            // A variant without a name still takes a place with an empty string; skipping it would
            // shift the numbers of those after it.
            names.push_back(name.IsString() ? name.Get<std::string>() : std::string());
        }
        variantCount_ = names.size();
        return true;
    }

    // A primitive's mappings: each names a material and the variants that wear it; a
    // variant it does not name wears the primitive's own material.
    bool readVariants(const tinygltf::Primitive& p, ModelPart& part) {
        auto ext = p.extensions.find("KHR_materials_variants");
        // The part's variants list stays empty here, whereas a primitive with mappings gets one
        // entry per variant.
        if (ext == p.extensions.end()) return true;
        const tinygltf::Value& mappings = ext->second.Get("mappings");
        if (!mappings.IsArray()) return read_.fail("a primitive's variant mappings are not a list");
        // With three variants and a single mapping of material 5 to variants 0 and 2, the list
        // starts as own, own, own and ends as 5, own, 5.
        part.variants.assign(variantCount_, part.material);
        for (std::size_t i = 0; i < mappings.ArrayLen(); ++i) {
            const tinygltf::Value& m = mappings.Get(static_cast<int>(i));
            const tinygltf::Value& mat = m.Get("material");
            const tinygltf::Value& variants = m.Get("variants");
            // The index is checked here because material() answers a bad one with a default
            // material instead of an error.
            if (!mat.IsNumber() || !inRange(mat.GetNumberAsInt(), m_.materials.size()) || !variants.IsArray())
                return read_.fail("a variant mapping names no material");
            const Material look = material(mat.GetNumberAsInt());
            for (std::size_t k = 0; k < variants.ArrayLen(); ++k) {
                const tinygltf::Value& v = variants.Get(static_cast<int>(k));
                if (!v.IsNumber() || !inRange(v.GetNumberAsInt(), variantCount_))
                    return read_.fail("a variant mapping names a variant the file lacks");
                // When two mappings name the same variant, the later one wins.
                part.variants[static_cast<std::size_t>(v.GetNumberAsInt())] = look;
            }
        }
        return true;
    }

    // The vertices' skin joints are rewritten from the skin's order to the skeleton's.
    bool readSkin(const std::vector<std::uint32_t>& joints, const std::vector<float>& weights, Mesh& mesh) {
        // The caller has checked that joints and weights hold four entries per vertex, which the
        // indexing below relies on.
        const std::size_t count = mesh.vertices.size();
        mesh.joints.resize(count);
        mesh.weights.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Negative weights count as 0, so they can neither pull a vertex away from a joint nor
            // reduce the sum below.
            const glm::vec4 w = glm::max(glm::make_vec4(&weights[i * 4]), glm::vec4(0.f));
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t j = joints[i * 4 + static_cast<std::size_t>(k)];
                // A joint number outside the skin is an error only if its weight is above 0; an
                // unused slot may hold any number and is left at its initial value.
                if (j < skinJoint_.size()) {
                    mesh.joints[i][k] = static_cast<std::uint16_t>(skinJoint_[j]);
                } else if (w[k] > 0.f) {
                    return read_.fail("a vertex names a joint the skin lacks");
                }
            }
            // Weights are scaled to add up to 1, otherwise the skinned vertex would shrink or
            // grow: 0.5 and 0.25 become about 0.67 and 0.33. A vertex with practically no weight
            // is given wholly to its first slot, which also avoids dividing by zero.
            const float sum = w.x + w.y + w.z + w.w;
            mesh.weights[i] = sum > 1e-6f ? w / sum : glm::vec4(1.f, 0.f, 0.f, 0.f);
        }
        return true;
    }

    // Takes over the base colour, its texture and the emission; the material's other properties
    // are not read. An absent or unknown index gives the default Material, which is how a
    // primitive without a material gets one.
    Material material(int index) {
        Material mat;
        if (!inRange(index, m_.materials.size())) return mat;
        const tinygltf::Material& m = m_.materials[static_cast<std::size_t>(index)];
        const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4) mat.color = glm::vec4(c[0], c[1], c[2], c[3]);
        // Only the BLEND mode uses alpha, so any other mode is made opaque here, after the colour
        // with its own alpha has been copied.
        if (m.alphaMode != "BLEND") mat.color.a = 1.f;
        // glTF keeps the emissive factor within 0 to 1, and this extension multiplies it to go
        // beyond: a factor of 0.5 with strength 4 gives 2. Without the extension the factor is
        // used as it is.
        float strength = 1.f;
        auto ext = m.extensions.find("KHR_materials_emissive_strength");
        if (ext != m.extensions.end() && ext->second.Has("emissiveStrength"))
            strength = static_cast<float>(ext->second.Get("emissiveStrength").GetNumberAsDouble());
        if (m.emissiveFactor.size() == 3)
            mat.emission =
                glm::vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]) * strength;
        mat.image = image(m.pbrMetallicRoughness.baseColorTexture.index);
        return mat;
    }

    // Gives the pixels behind a texture, or null when there are none to use, in which case the
    // material keeps its plain colour. Materials that share an image share one decoded copy.
    std::shared_ptr<const TextureImage> image(int texture) {
        if (!inRange(texture, m_.textures.size())) return nullptr;
        const int source = m_.textures[static_cast<std::size_t>(texture)].source;
        if (!inRange(source, m_.images.size())) return nullptr;
        // A reference to the map's own slot, so the assignment further down fills the cache. A
        // slot that stays null is tried again on the next request.
        auto& cached = images_[source];
        if (cached) return cached;
        const tinygltf::Image& i = m_.images[static_cast<std::size_t>(source)];
        // Accepts only the layout decodeImage writes, and requires the byte count to match the
        // size, so that later code can trust width and height when it walks the pixels.
        if (i.width <= 0 || i.height <= 0 || i.component != 4 || i.bits != 8 ||
            i.image.size() != static_cast<std::size_t>(i.width) * static_cast<std::size_t>(i.height) * 4)
            return nullptr;
        TextureImage decoded;
        decoded.width = i.width;
        decoded.height = i.height;
        decoded.rgba = i.image;
        // Shrinking happens before the image is cached, so it is done once per image however many
        // materials use it.
        cached = std::make_shared<TextureImage>(shrinkToFit(std::move(decoded)));
        return cached;
    }

    // Turns one animation into a clip with its channels renumbered from nodes to joints. Channels
    // that cannot be played on the skeleton are skipped, while damaged data refuses the whole
    // file.
    bool readClip(const tinygltf::Animation& a, ModelAsset& out) {
        AnimationClip clip;
        clip.name = a.name;
        for (const tinygltf::AnimationChannel& c : a.channels) {
            if (!inRange(c.target_node, m_.nodes.size())) continue;
            const int joint = jointOf_[static_cast<std::size_t>(c.target_node)];
            if (joint < 0) continue;  // a node that is not the skeleton's
            AnimationChannel ch;
            ch.joint = joint;
            // Numbers per value: three for translation and scale, four for a rotation's
            // quaternion.
            int width = 3;
            if (c.target_path == "translation") {
                ch.path = AnimationChannel::Path::Translation;
            } else if (c.target_path == "rotation") {
                ch.path = AnimationChannel::Path::Rotation;
                width = 4;
            } else if (c.target_path == "scale") {
                ch.path = AnimationChannel::Path::Scale;
            } else {
                continue;  // morph weights: not played
            }
            if (!inRange(c.sampler, a.samplers.size()))
                return read_.fail("an animation channel has no sampler");
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
            std::vector<float> values;
            if (!read_.floats(s.input, 1, ch.times) || !read_.floats(s.output, width, values)) return false;
            const bool cubic = s.interpolation == "CUBICSPLINE";
            ch.interpolation = s.interpolation == "STEP" ? AnimationChannel::Interpolation::Step
                                                         : AnimationChannel::Interpolation::Linear;
            const std::size_t keys = ch.times.size();
            // Ten rotation keys need 40 numbers, or 120 when cubic, since a cubic key stores three
            // values. This check also keeps the copying loop below within the array.
            if (values.size() != keys * static_cast<std::size_t>(width) * (cubic ? 3 : 1))
                return read_.fail("an animation's keys and values differ in number");
            // sampleChannel finds its keys by binary search, which needs ascending times. Equal
            // neighbours pass.
            if (!std::is_sorted(ch.times.begin(), ch.times.end()))
                return read_.fail("an animation's keys go back in time");
            // For key 2 of a cubic translation the value starts at (2 * 3 + 1) * 3 = 21; for a
            // linear one it starts at 2 * 3 = 6.
            for (std::size_t k = 0; k < keys; ++k) {
                // A cubic key is in-tangent, value, out-tangent: the value alone is kept.
                const float* v = &values[(cubic ? k * 3 + 1 : k) * static_cast<std::size_t>(width)];
                ch.values.emplace_back(v[0], v[1], v[2], width == 4 ? v[3] : 0.f);
            }
            // The longest channel sets the duration: with channels ending at 1.5 s and 2 s the
            // clip lasts 2 s, and the first holds its last key for the remaining half second.
            if (keys) clip.duration = std::max(clip.duration, ch.times.back());
            clip.channels.push_back(std::move(ch));
        }
        // A clip is added even if all its channels were skipped, so it can still be found by name;
        // its duration is then 0.
        out.clips.push_back(std::move(clip));
        return true;
    }

    // Held by reference, so the document must outlive the importer.
    const tinygltf::Model& m_;
    GltfReader read_;
    // The first two are indexed by node and hold -1 for "none"; skinJoint_ is indexed by a joint's
    // place in the first skin and holds skeleton indices.
    std::vector<int> parents_, jointOf_, skinJoint_;
    // Stays 0 without the file-level extension, and a mapping that names any variant is then
    // refused.
    std::size_t variantCount_ = 0;
    // Keyed by image index rather than texture index, because several textures may use one image.
    std::map<int, std::shared_ptr<const TextureImage>> images_;
};

}  // namespace

// Parses the bytes, then converts the document. Both stages leave their reason in why, so a
// failure in either is logged once under the given name and answered with nullopt.
std::optional<ModelAsset> loadModelFromMemory(const std::vector<std::uint8_t>& bytes,
                                              const std::string& name) {
    tinygltf::TinyGLTF loader;
    // tinygltf is built here without its own image decoder, so the callback has to be set before
    // the file is parsed.
    loader.SetImageLoader(decodeImage, nullptr);
    tinygltf::Model document;
    std::string err, warn, why;
    bool ok = false;
    if (bytes.size() >= 20) {
        ok = loader.LoadBinaryFromMemory(&document, &err, &warn, bytes.data(),
                                         static_cast<unsigned>(bytes.size()));
        if (!ok) why = err.empty() ? "not a glTF binary" : err;
    } else {
        why = "too short for a glTF binary";
    }
    ModelAsset model;
    // The importer writes its failure message into why, and it runs only on a document that
    // parsed.
    if (ok) ok = Importer(document, why).run(model);
    if (!ok) {
        // tinygltf's messages may run over lines: the log keeps one.
        std::replace(why.begin(), why.end(), '\n', ' ');
        log::error("model ", name, " not loaded: ", why);
        return std::nullopt;
    }
    return model;
}

// Reads the whole file into memory and leaves the rest to loadModelFromMemory, with the path
// serving as the name in the log.
std::optional<ModelAsset> loadModel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("model ", path, " not loaded: the file cannot be opened");
        return std::nullopt;
    }
    // istreambuf_iterator delivers raw bytes; a formatted istream_iterator would skip those that
    // look like white space.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return loadModelFromMemory(bytes, path);
}

}  // namespace engine
