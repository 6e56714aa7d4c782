// Bounds-checked reads of a glTF document's accessors, private to the loader (it includes
// tinygltf first). An accessor is read only when its elements, with the view's stride,
// lie inside its view and the view inside its buffer; otherwise the read fails with a
// reason kept for the loader's log line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

class GltfReader {
  public:
    GltfReader(const tinygltf::Model& m, std::string& error) : m_(m), error_(error) {}

    // The elements as floats (count * components); normalised integers become 0..1 (or -1..1).
    bool floats(int index, int components, std::vector<float>& out) { return read(index, components, false, out); }
    // The elements as unsigned integers; floats are refused.
    bool integers(int index, int components, std::vector<std::uint32_t>& out) {
        return read(index, components, true, out);
    }
    // Records the first reason only; always false.
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

  private:
    template <class T>
    bool read(int index, int components, bool integral, std::vector<T>& out) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size()) return fail("an accessor is missing");
        const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(index)];
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
            return fail("an accessor has the wrong type");
        if (integral && a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
            return fail("integer data stored as floats");
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (size <= 0 || a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_.bufferViews.size())
            return fail("an accessor has no data");
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m_.buffers.size())
            return fail("a buffer view has no buffer");
        const std::vector<unsigned char>& b = m_.buffers[static_cast<std::size_t>(v.buffer)].data;
        const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
        const std::size_t stride = v.byteStride ? v.byteStride : element;
        const std::size_t span = a.count ? (a.count - 1) * stride + element : 0;
        // Each sum is checked against a limit that a wrapped-around sum would fall under.
        if (stride < element || v.byteLength > b.size() || v.byteOffset > b.size() - v.byteLength ||
            a.byteOffset > v.byteLength || span > v.byteLength - a.byteOffset ||
            (a.count && (a.count - 1) > v.byteLength / stride))
            return fail("an accessor reaches past its buffer");
        const unsigned char* data = b.data() + v.byteOffset + a.byteOffset;
        out.resize(a.count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c)
                out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
                    static_cast<T>(component(data + i * stride, a.componentType, c, a.normalized && !integral));
        return true;
    }

    static float component(const unsigned char* p, int type, int c, bool normalized) {
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return load<float>(p, c);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? p[c] / 255.f : static_cast<float>(p[c]);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return normalized ? load<std::uint16_t>(p, c) / 65535.f : static_cast<float>(load<std::uint16_t>(p, c));
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return static_cast<float>(load<std::uint32_t>(p, c));
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto s = load<std::int8_t>(p, c);
            return normalized ? std::max(s / 127.f, -1.f) : static_cast<float>(s);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            const auto s = load<std::int16_t>(p, c);
            return normalized ? std::max(s / 32767.f, -1.f) : static_cast<float>(s);
        }
        default:
            return 0.f;
        }
    }
    template <class T>
    static T load(const unsigned char* p, int c) {
        T v;
        std::memcpy(&v, p + sizeof(T) * static_cast<std::size_t>(c), sizeof(T));
        return v;
    }

    const tinygltf::Model& m_;
    std::string& error_;
};

}  // namespace engine
