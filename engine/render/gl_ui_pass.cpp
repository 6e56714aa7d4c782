// The UI half of the GL backend: every canvas's graphics in draw order, batched into one
// vertex buffer per frame. Works in window pixels with y up (GL's convention), so
// canvas units only need scaling.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/object.h"
#include "engine/render/ad_overlay.h"
#include "engine/render/gl_backend.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_geometry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_order.h"

namespace engine {
namespace {

// Names it does not know, the empty one included, give None. In buildUi such an image keeps
// texture 0 and the flat mode, so it is drawn in its plain colour.
TexturePattern patternByName(const std::string& name) {
    if (name == "noise") return TexturePattern::Noise;
    if (name == "wood") return TexturePattern::Wood;
    if (name == "tiles") return TexturePattern::Tiles;
    if (name == "bricks") return TexturePattern::Bricks;
    return TexturePattern::None;
}

// Whether a rect in window pixels covers the whole window.
bool coversWindow(const Rect& px, glm::vec2 screen) {
    // Edges that only touch the window's border count as covering it, so a canvas stretched
    // exactly to the screen passes: 0..1280 by 0..720 covers a 1280x720 window, 1..1280 does not.
    return px.min.x <= 0.f && px.min.y <= 0.f && px.max.x >= screen.x && px.max.y >= screen.y;
}

// Pixel rect with y up, from a canvas rect.
Rect toPixelsUp(const Rect& r, float scale) {
    return {r.min * scale, r.max * scale};
}

}  // namespace

// Appends the triangles at eight floats a vertex and either lengthens the last batch or opens a
// new one. Only the last batch is considered, because joining an earlier one would change what is
// painted over what. Empty or fully transparent input adds neither vertices nor a batch.
void GlBackend::addTriangles(const std::vector<UiVertex>& tris, glm::vec4 color, GLuint texture,
                             UiMode mode) {
    if (tris.empty() || color.a <= 0.f) return;
    // Counted in vertices, as glDrawArrays wants it, not in floats: with 48 floats already stored
    // the new triangles start at vertex 6.
    const auto first = static_cast<GLint>(uiVertices_.size() / 8);
    for (const UiVertex& v : tris)
        uiVertices_.insert(uiVertices_.end(),
                           {v.position.x, v.position.y, v.uv.x, v.uv.y, color.r, color.g, color.b, color.a});
    const auto count = static_cast<GLsizei>(tris.size());
    // A batch is one contiguous range drawn with one program, texture and blend state. The cover's
    // batch is kept apart because it is drawn without blending and mixes its layers into each of
    // its pixels; a quad joined to it would get both.
    if (!uiBatches_.empty() && uiBatches_.back().texture == texture && uiBatches_.back().mode == mode &&
        uiBatches_.back().layers == 0 && !uiBatches_.back().opaque &&
        uiBatches_.back().first + uiBatches_.back().count == first)
        uiBatches_.back().count += count;
    else
        uiBatches_.push_back({first, count, texture, mode});
}

// Two triangles that share the diagonal from px.min to px.max. uvMin goes to the lower left corner
// and uvMax to the upper right, so a caller flips a picture by swapping their v values.
void GlBackend::addQuad(const Rect& px, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, GLuint texture,
                        UiMode mode) {
    const UiVertex a{px.min, uvMin}, b{{px.max.x, px.min.y}, {uvMax.x, uvMin.y}}, c{px.max, uvMax},
        d{{px.min.x, px.max.y}, {uvMin.x, uvMax.y}};
    addTriangles({a, b, c, a, c, d}, color, texture, mode);
}

// Wraps the text to the rect's width, then adds one quad for each line, textured with that line's
// own picture. Since batches join only on an equal texture, lines with different textures become
// separate draw calls.
void GlBackend::addText(const std::string& text, const Rect& px, float pixelSize, int align, bool bold,
                        glm::vec4 color) {
    if (text.empty() || !fonts_.available()) return;
    // Sizes are whole pixels with a floor of 6: 17.6 becomes 18 and 4.2 becomes 6.
    const int size = std::max(6, static_cast<int>(std::lround(pixelSize)));
    const std::vector<TextLine>& lines = fonts_.wrapped(text, px.size().x, size, bold);
    const float skip = static_cast<float>(fonts_.lineSkip(size, bold));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextTexture* t = fonts_.line(lines[i].text, size, bold);
        // A line without a texture is skipped but still counts in the index and the total given to
        // linePosition, so the lines after it keep their places.
        if (!t) continue;
        const glm::vec2 at = linePosition(px, static_cast<TextAlign>(align), static_cast<float>(t->width),
                                          skip, static_cast<int>(i), static_cast<int>(lines.size()));
        // Whole pixels keep glyphs crisp; the texture's rows are top first, hence the v flip.
        const glm::vec2 o = glm::round(at);
        addQuad({o, o + glm::vec2(t->width, t->height)}, {0.f, 1.f}, {1.f, 0.f}, color, t->texture,
                UiMode::TextureAlpha);
    }
}

// Resolves every graphic to a pixel rect and a final colour, in draw order, and notes the last
// image that hides the whole window. It must run before buildUi, which starts at that image and
// relies on the same screen size.
bool GlBackend::collectUi(const Scene& scene, glm::vec2 screen) {
    uiItems_.clear();
    uiCover_ = 0;
    bool covered = false;
    for (const UiDrawItem& item : collectUiDrawOrder(scene)) {
        const Object& o = item.graphic->object();
        const RectTransform* rt = o.getComponent<RectTransform>();
        if (!rt || !item.canvas) continue;
        const float scale = item.canvas->scaleFactor(screen);
        const Rect px = toPixelsUp(rt->rect(), scale);
        glm::vec4 color = item.graphic->color;
        // The state colour tints only the button's target graphic, or the graphic on the button's
        // own object when none is set. Other graphics below the button, such as a label, keep
        // their colour.
        if (const Button* b = o.getComponentInParent<Button>()) {
            const Graphic* target =
                b->targetGraphic ? b->targetGraphic.get() : b->object().getComponent<Graphic>();
            if (target == item.graphic) color *= b->stateColor();
        }
        color.a *= effectiveAlpha(o);
        if (color.a <= 0.001f) continue;
        // Every kind of image is opaque at full alpha (camera pictures are drawn opaque),
        // so a whole one over the window hides all that is drawn before it.
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        // Shapes other than Rect and partly filled images may leave window pixels bare, so they
        // cannot be covers. The index is taken before the push and later covers overwrite it: with
        // covers at items 1 and 4, uiCover_ ends as 4.
        if (image && image->shape == ImageShape::Rect && color.a >= 0.999f && image->fillAmount() >= 1.f &&
            coversWindow(px, screen)) {
            uiCover_ = uiItems_.size();
            covered = true;
        }
        uiItems_.push_back({item.graphic, px, color, scale});
    }
    // uiCover_ alone cannot tell the two cases apart: 0 means either no cover or a cover that is
    // the very first item.
    uiCovered_ = covered;
    return covered;
}

// Only what the UI shader can mix as a layer qualifies: one colour, or static times a colour, over
// every pixel of the window. Any alpha will do, since the mix uses it as the weight.
bool GlBackend::foldsOverCover(const UiItem& item, glm::vec2 screen) {
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    return image && image->shape == ImageShape::Rect &&
           (image->sprite.empty() || image->sprite == "static") && image->fillAmount() >= 1.f &&
           coversWindow(item.px, screen);
}

// Turns the items from the cover onward into vertices, batches and marks. The static ticks and
// redrawnTargets_ must already be up to date for this frame, because they decide which marks count
// as moving.
void GlBackend::buildUi(glm::vec2 screen, AdNetwork* ads) {
    uiVertices_.clear();
    uiBatches_.clear();
    uiMarks_.clear();
    // Each element's mark: a hash of what decides its pixels and where its vertices reach.
    auto mark = [&](const void* id, const Signature& content, std::size_t firstFloat, bool moving) {
        // Everything from firstFloat to the end of the buffer is taken as the element's own, so
        // mark has to be called before the next element adds vertices.
        const std::size_t vertices = (uiVertices_.size() - firstFloat) / 8;
        uiMarks_.push_back(
            {id, content.value(), vertexBounds(uiVertices_.data() + firstFloat, vertices, 8), moving});
    };
    for (std::size_t i = uiCover_; i < uiItems_.size(); ++i) {
        const UiItem& item = uiItems_[i];
        ++stats_.uiItems;
        const std::size_t first = uiVertices_.size();
        Signature content;
        content.add(item.px);
        content.add(item.color);
        content.add(item.scale);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            GLuint texture = 0;
            UiMode mode = UiMode::Flat;
            if (image->sprite == "static") {
                mode = UiMode::StaticNoise;
            } else if (!image->sprite.empty()) {
                // A render target is looked up before the patterns, so a target that shares a
                // pattern's name wins.
                if ((texture = targetTexture(image->sprite)) != 0) {
                    mode = UiMode::CameraPicture;
                } else if (const TexturePattern p = patternByName(image->sprite); p != TexturePattern::None) {
                    texture = patternTexture(p);
                    mode = UiMode::Pattern;
                }
            }
            addTriangles(image->shape == ImageShape::Rect
                             ? fillGeometry(item.px, image->fillMethod, image->fillOrigin,
                                            image->fillClockwise, image->fillAmount())
                             : shapeGeometry(item.px, image->shape, image->ringWidth),
                         item.color, texture, mode);
            // The flat or static layers right over an image that covers the window are
            // mixed in its own pass: each would be another pass over every pixel (the
            // monitor's live picture has its static and the night's dimming over it).
            if (uiCovered_ && i == uiCover_ && !uiBatches_.empty()) {
                UiBatch& cover = uiBatches_.back();  // the first batch, the cover's alone
                cover.opaque = true;
                // Folding stops at the first item that does not qualify, because a layer taken
                // from beyond it would end up beneath it. Layers past kMaxCoverLayers are drawn as
                // ordinary blended quads. Advancing i here keeps the outer loop from drawing a
                // folded item again.
                while (cover.layers < shaders::kMaxCoverLayers && i + 1 < uiItems_.size() &&
                       foldsOverCover(uiItems_[i + 1], screen)) {
                    const UiItem& layer = uiItems_[++i];
                    const auto* layerImage = static_cast<const Image*>(layer.graphic);
                    // Bit i belongs to layer i, as the shader tests it: a flat layer followed by a
                    // static one gives staticLayers 2.
                    if (layerImage->sprite == "static") cover.staticLayers |= 1u << cover.layers;
                    cover.layerColor[static_cast<std::size_t>(cover.layers++)] = layer.color;
                    ++stats_.uiItems;
                    Signature layerContent;
                    layerContent.add(layer.px);
                    layerContent.add(layer.color);
                    layerContent.add(layerImage->sprite);
                    const bool layerMoving = layerImage->sprite == "static" && staticTick_ != lastStaticTick_;
                    // A folded layer adds no vertices to measure, so its mark is given the whole
                    // window as its bounds.
                    uiMarks_.push_back({layer.graphic, layerContent.value(),
                                        PixelRect{{0, 0}, glm::ivec2(glm::ceil(screen))}, layerMoving});
                }
            }
            content.add(image->sprite);
            content.add(texture);
            content.add(image->fillMethod);
            content.add(image->fillOrigin);
            content.add(image->fillClockwise);
            content.add(image->fillAmount());
            content.add(image->shape);
            content.add(image->ringWidth);
            // Static steps 30 times a second; a camera picture changes when its camera draws.
            const bool moving = (mode == UiMode::StaticNoise && staticTick_ != lastStaticTick_) ||
                                (mode == UiMode::CameraPicture && redrawnTargets_.count(image->sprite));
            mark(item.graphic, content, first, moving);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            addText(text->text, item.px, text->fontSize * item.scale, static_cast<int>(text->align),
                    text->bold, item.color);
            content.add(text->text);
            content.add(text->fontSize);
            content.add(text->align);
            content.add(text->bold);
            mark(item.graphic, content, first, false);
        } else {
            mark(item.graphic, content, first, true);
        }
    }
    // The ad overlay and the counter change from frame to frame by themselves.
    const std::size_t extras = uiVertices_.size();
    if (ads && ads->showing()) drawAdOverlay(*ads, screen);
    if (!cornerText_.empty()) {
        // A dark plate under the line keeps it legible over any picture.
        const float size = std::max(12.f, screen.y * 0.025f);
        const Rect plate{{0.f, screen.y - size * 1.6f}, {size * 9.f, screen.y}};
        addQuad(plate, {0, 0}, {1, 1}, {0.f, 0.f, 0.f, 0.7f}, 0, UiMode::Flat);
        addText(cornerText_, {{plate.min.x + size * 0.4f, plate.min.y}, plate.max}, size, 0, false,
                {1.f, 1.f, 0.6f, 1.f});
    }
    // The overlay and the counter share one mark, with the member's address as its id. The content
    // hash can stay empty because the mark is always flagged as moving.
    if (uiVertices_.size() > extras) mark(&cornerText_, Signature{}, extras, true);
}

// Adds its quads from back to front: backdrop, texts, then the close button. A network that is not
// the simulated one gets the default texts, the interstitial title and zero seconds left.
void GlBackend::drawAdOverlay(AdNetwork& ads, glm::vec2 screen) {
    auto* sim = dynamic_cast<SimulatedAdNetwork*>(&ads);
    const float h = screen.y;
    addQuad({{0.f, 0.f}, screen}, {0, 0}, {1, 1}, {0.03f, 0.03f, 0.05f, 0.96f}, 0, UiMode::Flat);
    const Rect title{{0.f, h * 0.55f}, {screen.x, h * 0.7f}};
    const AdOverlayTexts texts = sim ? sim->overlayTexts : AdOverlayTexts{};
    const bool video = sim && sim->overlayIsVideo();
    addText(video ? texts.get("ad_rewarded_title", "Rewarded video (test ad)")
                  : texts.get("ad_interstitial_title", "Advertisement (test ad)"),
            title, h * 0.06f, 1, true, {1.f, 1.f, 1.f, 1.f});
    const float left = sim ? sim->overlaySecondsLeft() : 0.f;
    addText(adCountdownText(left, video, texts), {{0.f, h * 0.4f}, {screen.x, h * 0.5f}}, h * 0.04f, 1, false,
            {0.85f, 0.85f, 0.85f, 1.f});
    // The close button's rect is top-left origin; flip it into this pass's y-up pixels.
    const Rect c = adCloseButtonPixels(screen);
    // The flip swaps the two edges so that min stays below max: with h 720, a button at 20..60
    // from the top becomes 660..700.
    const Rect up{{c.min.x, h - c.max.y}, {c.max.x, h - c.min.y}};
    addQuad(up, {0, 0}, {1, 1}, {0.75f, 0.12f, 0.1f, 1.f}, 0, UiMode::Flat);
    addText("X", up, c.size().y * 0.6f, 1, true, {1.f, 1.f, 1.f, 1.f});
}

// Uploads the frame's vertices once, then draws all batches for each clip rect, or once over the
// whole window when clips is null. A list with no rects draws nothing.
void GlBackend::flushUi(glm::vec2 screen, float seconds, const std::vector<PixelRect>* clips) {
    if (uiBatches_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // y-flipped quads change winding; UI is never culled
    // Alpha has its own source factor of one, so an opaque destination stays opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(float)),
                 uiVertices_.data(), GL_STREAM_DRAW);
    const std::size_t passes = clips ? clips->size() : 1;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        if (clips) {
            const PixelRect& r = (*clips)[pass];
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
        }
        GlProgram* last = nullptr;
        glEnable(GL_BLEND);
        bool blending = true;
        for (const UiBatch& b : uiBatches_) {
            // Equal flags mean that the current blend state is the wrong one for this batch, so GL
            // is touched only on a change.
            if (b.opaque == blending) {
                blending = !b.opaque;
                if (blending)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
            }
            GlProgram* p = shaders_.ui(b.mode, b.layers, b.staticLayers);
            if (!p) continue;
            if (p != last) {
                last = p;
                glUseProgram(p->id());
                glUniform2f(p->uniform("uScreen"), screen.x, screen.y);
                glUniform1f(p->uniform("uTime"), seconds);
                glUniform1ui(p->uniform("uSeed"), staticSeed_);
                glUniform1i(p->uniform("uTexture"), 0);
            }
            // Set for each batch rather than on a program change, since the colours belong to the
            // batch.
            if (b.layers > 0) glUniform4fv(p->uniform("uLayerColor"), b.layers, &b.layerColor[0].x);
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++stats_.drawCalls;
        }
    }
    // Scissor and blending are switched off again, while depth test and culling stay off, so a
    // later 3D pass has to enable them itself.
    if (clips) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
