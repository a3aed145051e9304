/*
 * Writes each renderer call as one line of text and keeps a stack of composed transforms beside
 * the lines. A push line shows the matrix as given, while a draw line ends with the product of the
 * open pushes. Opacity and filters are only logged: they neither alter nor suppress the draw lines
 * that follow.
 */
#include "engine/render/recording_renderer.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string formatNumber(double v) {
    if (v == 0) v = 0;  // no "-0"
    // Hides rounding residue: a rotation's 6e-17 prints as 0, while 0.000001 is kept as 1e-06.
    if (std::abs(v) < 5e-7) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

namespace {

// The parts joined by single spaces. (Built by appending: g++ 12 warns falsely about
// "literal" + std::string at -O3.)
std::string words(std::initializer_list<std::string_view> parts) {
    // The views may point at temporaries such as formatNumber results, since those live until the
    // calling expression ends. An empty part after the first still adds its space, so an unset
    // font name shows as two spaces.
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty()) out += ' ';
        out += p;
    }
    return out;
}

std::string formatRect(const Rect& r) {
    return words({formatNumber(r.x), formatNumber(r.y), formatNumber(r.w), formatNumber(r.h)});
}

std::string formatColor(uint32_t rgba) {
    char buf[16];
    // Padded to eight digits, so opaque black, 0xff, reads #000000ff.
    std::snprintf(buf, sizeof buf, "#%08x", rgba);
    return buf;
}

}  // namespace

std::string formatMatrix(const Matrix& m) {
    std::string out = "[";
    out += words({formatNumber(m.a), formatNumber(m.b), formatNumber(m.c), formatNumber(m.d),
                  formatNumber(m.tx), formatNumber(m.ty)});
    out += ']';
    return out;
}

std::string RecordingRenderer::text() const {
    std::string all;
    for (const std::string& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

void RecordingRenderer::pushTransform(const Matrix& m) {
    lines_.push_back(words({"push transform", formatMatrix(m)}));
    // The enclosing transform stands on the left, the same order drawTree uses for its base
    // matrix.
    stack_.push_back(stack_.back() * m);
}

void RecordingRenderer::popTransform() {
    lines_.push_back("pop transform");
    // The identity at the bottom is never removed, so current() has an entry to return even after
    // a stray pop, which is still logged.
    if (stack_.size() > 1) stack_.pop_back();
}

void RecordingRenderer::pushOpacity(double alpha) {
    lines_.push_back(words({"push opacity", formatNumber(alpha)}));
}

void RecordingRenderer::popOpacity() {
    lines_.push_back("pop opacity");
}

void RecordingRenderer::pushFilter(const ColorMatrix& matrix, const ColorOffset& offset) {
    std::string values;
    for (double v : matrix.m) {
        if (!values.empty()) values += ' ';
        values += formatNumber(v);
    }
    std::string bracketed = "[";
    bracketed += values;
    bracketed += ']';
    lines_.push_back(words({"push filter", bracketed, "offset", formatNumber(offset.r),
                            formatNumber(offset.g), formatNumber(offset.b)}));
}

void RecordingRenderer::popFilter() {
    lines_.push_back("pop filter");
}

void RecordingRenderer::drawBox(const Rect& box, uint32_t rgba, double cornerRadius) {
    std::string line = words({"box", formatRect(box), formatColor(rgba)});
    // A radius of zero or less is left out, so square boxes keep the shorter form.
    if (cornerRadius > 0) line = words({line, "radius", formatNumber(cornerRadius)});
    lines_.push_back(words({line, "at", formatMatrix(current())}));
}

void RecordingRenderer::drawArt(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                                const Rect& box) {
    // Without a store the view refers to a temporary string, which lasts until push_back has
    // finished.
    lines_.push_back(words({"art", store ? ref : words({"(no store)", ref}), "box", formatRect(box),
                            "at", formatMatrix(current())}));
}

// The weight is not written, so bold and normal text give the same line.
void RecordingRenderer::drawText(std::string_view text, const TextStyle& style, const Rect& box) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    lines_.push_back(
        words({"text", quoted, style.font, formatNumber(style.size), formatColor(style.color),
               style.align, "box", formatRect(box), "at", formatMatrix(current())}));
}

void RecordingRenderer::drawPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box) {
    std::string size = "(none)";
    // Only the dimensions are logged; two pictures of equal size but different pixels give
    // identical lines.
    if (picture) {
        size = std::to_string(picture->width);
        size += 'x';
        size += std::to_string(picture->height);
    }
    lines_.push_back(
        words({"picture", size, "box", formatRect(box), "at", formatMatrix(current())}));
}

}  // namespace engine
