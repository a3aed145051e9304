#include "engine/render/recording_renderer.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string formatNumber(double v) {
    if (v == 0) v = 0;  // no "-0"
    if (std::abs(v) < 5e-7) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string formatMatrix(const Matrix& m) {
    return "[" + formatNumber(m.a) + " " + formatNumber(m.b) + " " + formatNumber(m.c) + " " +
           formatNumber(m.d) + " " + formatNumber(m.tx) + " " + formatNumber(m.ty) + "]";
}

namespace {

std::string formatRect(const Rect& r) {
    return formatNumber(r.x) + " " + formatNumber(r.y) + " " + formatNumber(r.w) + " " +
           formatNumber(r.h);
}

std::string formatColor(uint32_t rgba) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08x", rgba);
    return buf;
}

}  // namespace

std::string RecordingRenderer::text() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
}

void RecordingRenderer::pushTransform(const Matrix& m) {
    lines_.push_back("push transform " + formatMatrix(m));
    stack_.push_back(stack_.back() * m);
}

void RecordingRenderer::popTransform() {
    lines_.push_back("pop transform");
    if (stack_.size() > 1) stack_.pop_back();
}

void RecordingRenderer::pushOpacity(double alpha) {
    lines_.push_back("push opacity " + formatNumber(alpha));
}

void RecordingRenderer::popOpacity() {
    lines_.push_back("pop opacity");
}

void RecordingRenderer::pushFilter(const ColorMatrix& matrix, const ColorOffset& offset) {
    std::string line = "push filter [";
    for (size_t i = 0; i < matrix.m.size(); ++i) {
        line += (i ? " " : "") + formatNumber(matrix.m[i]);
    }
    line += "] offset " + formatNumber(offset.r) + " " + formatNumber(offset.g) + " " +
            formatNumber(offset.b);
    lines_.push_back(std::move(line));
}

void RecordingRenderer::popFilter() {
    lines_.push_back("pop filter");
}

void RecordingRenderer::drawBox(const Rect& box, uint32_t rgba, double cornerRadius) {
    std::string line = "box " + formatRect(box) + " " + formatColor(rgba);
    if (cornerRadius > 0) line += " radius " + formatNumber(cornerRadius);
    lines_.push_back(line + " at " + formatMatrix(current()));
}

void RecordingRenderer::drawArt(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                                const Rect& box) {
    lines_.push_back(std::string("art ") + (store ? "" : "(no store) ") + std::string(ref) +
                     " box " + formatRect(box) + " at " + formatMatrix(current()));
}

void RecordingRenderer::drawText(std::string_view text, const TextStyle& style, const Rect& box) {
    lines_.push_back("text \"" + std::string(text) + "\" " + style.font + " " +
                     formatNumber(style.size) + " " + formatColor(style.color) + " " + style.align +
                     " box " + formatRect(box) + " at " + formatMatrix(current()));
}

void RecordingRenderer::drawPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box) {
    const std::string size =
        picture ? std::to_string(picture->width) + "x" + std::to_string(picture->height) : "(none)";
    lines_.push_back("picture " + size + " box " + formatRect(box) + " at " +
                     formatMatrix(current()));
}

}  // namespace engine
