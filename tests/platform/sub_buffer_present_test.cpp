// Which GL renderers get frames shown a part at a time: only software rasterizers, whose
// swap copies the whole picture on the CPU; a GPU keeps its vsynced swap.
#include "engine/platform/sub_buffer_present.h"

#include <gtest/gtest.h>

namespace {

TEST(SubBufferPresent, OnlySoftwareRasterizersShowPartOfTheirPicture) {
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Mesa X11 swrast", true}, Case{"Software Rasterizer", true},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                          Case{"", false}, Case{nullptr, false}})
        EXPECT_EQ(engine::isSoftwareRenderer(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
}

}  // namespace
