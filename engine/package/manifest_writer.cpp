// The normalised manifest that goes into a package file.
#include <sstream>

#include "engine/package/manifest.h"
#include "engine/package/manifest_text.h"

namespace engine {

using namespace manifest_text;

namespace {

// Strings of elements pass through placeholder expansion when read, so braces are doubled.
std::string braces(std::string_view s) {
    std::string out;
    for (char c : s) {
        out += c;
        // Only the opening brace is doubled: "a{b}" becomes "a{{b}".
        if (c == '{') out += '{';
    }
    return out;
}
// Braces are doubled before quoting, so the quoting test sees the text exactly as it will be
// written.
std::string literal(std::string_view s) {
    return quoteIfNeeded(braces(s));
}

// For names outside placeholder expansion, such as labels, layers and fonts; braces stay as they
// are.
std::string word(std::string_view s) {
    return quoteIfNeeded(s);
}

// Gives the dotted form of a target, for example "parent.bar" for the base Parent with the path
// "bar". Self without a path gives an empty string, which writeAction takes to mean that the
// target can be left out.
std::string targetText(const ActionTarget& t) {
    std::string base;
    switch (t.base) {
        case TargetBase::Self:
            base = t.path.empty() ? "" : "self";
            break;
        case TargetBase::Parent:
            base = "parent";
            break;
        case TargetBase::Root:
            base = "root";
            break;
    }
    if (t.path.empty()) return base;
    return base.empty() ? t.path : base + "." + t.path;
}

// Writes only the properties that differ from a default DisplayProps. A changed default in that
// struct therefore changes what a manifest leaves out, and whoever reads the text must start from
// the same defaults.
void writeProps(std::ostream& out, const DisplayProps& p) {
    const DisplayProps d;
    auto num = [&](const char* key, double v, double fallback) {
        // The comparison is exact, so even a tiny difference from the default is kept.
        if (v != fallback) out << ' ' << key << '=' << formatNumber(v);
    };
    num("x", p.x, d.x);
    num("y", p.y, d.y);
    num("scaleX", p.scaleX, d.scaleX);
    num("scaleY", p.scaleY, d.scaleY);
    num("rotation", p.rotation, d.rotation);
    num("alpha", p.alpha, d.alpha);
    if (!p.visible) out << " visible=false";
}

// Puts the kind and its positional values first, then the key=value options, and the bare word
// tween last. The caller has already written the frame number and ends the line.
void writeElement(std::ostream& out, const ElementDef& e) {
    switch (e.kind) {
        case ElementKind::Instance:
            out << "instance " << literal(e.symbol);
            break;
        case ElementKind::Art:
            out << "art " << literal(e.ref);
            break;
        case ElementKind::Text:
            // Text is quoted even when it is a single plain word.
            out << "text " << quote(braces(e.text));
            break;
        case ElementKind::Box:
            // A box has its width and height as positional values and its colour in every case,
            // with no default to fall back on.
            out << "box " << formatNumber(e.width) << ' ' << formatNumber(e.height)
                << " color=" << formatColor(e.color);
            break;
    }
    if (e.kind == ElementKind::Text) {
        const TextStyle d;
        if (e.style.size != d.size) out << " size=" << formatNumber(e.style.size);
        if (e.style.color != d.color) out << " color=" << formatColor(e.style.color);
        if (e.style.align != d.align) out << " align=" << e.style.align;
        if (e.style.font != d.font) out << " font=" << word(e.style.font);
        if (e.style.bold != d.bold) out << " bold=" << (e.style.bold ? "true" : "false");
        // For text the width is an option, and 0 stands for not given.
        if (e.width != 0) out << " width=" << formatNumber(e.width);
    }
    if (!e.name.empty()) out << " name=" << e.name;
    writeProps(out, e.props);
    if (e.tween) out << " tween";
}

void writeAction(std::ostream& out, const Action& a) {
    const std::string target = targetText(a.target);
    // Covers the operations made of one word and an optional target; an action on the symbol
    // itself is just the word, such as "stop".
    auto withTarget = [&](const char* op) {
        out << op;
        if (!target.empty()) out << ' ' << target;
    };
    switch (a.op) {
        case ActionOp::Stop:
            return withTarget("stop");
        case ActionOp::Play:
            return withTarget("play");
        case ActionOp::NextFrame:
            return withTarget("nextFrame");
        case ActionOp::PrevFrame:
            return withTarget("prevFrame");
        case ActionOp::GotoAndStop:
        case ActionOp::GotoAndPlay:
            out << (a.op == ActionOp::GotoAndStop ? "gotoAndStop " : "gotoAndPlay ");
            // The label wins over scene and frame, and the scene over a bare frame. Scene "intro"
            // with frame 5 gives "intro:5".
            if (!a.label.empty()) {
                out << quote(a.label);  // quoted: always read back as a label
            } else if (!a.scene.empty()) {
                out << a.scene << ':' << a.frame;
            } else {
                out << a.frame;
            }
            if (!target.empty()) out << ' ' << target;
            return;
        case ActionOp::Call:
        case ActionOp::CallLater:
            out << "call " << a.name;
            // Both call operations share one word; only a delay above 0 adds the after option.
            if (a.op == ActionOp::CallLater && a.delayMs > 0) out << " after=" << a.delayMs;
            return;
        case ActionOp::StopChannel:
            out << "stopChannel " << a.name;
            return;
        case ActionOp::Show:
            // Unlike the operations above, show and hide spell out "self" instead of leaving the
            // target off.
            out << "show " << (target.empty() ? "self" : target);
            return;
        case ActionOp::Hide:
            out << "hide " << (target.empty() ? "self" : target);
            return;
        case ActionOp::Transition: {
            const TransitionSpec& t = a.transitionSpec;
            // Kind, direction and duration are written in every case; easing, start point and
            // target follow only when set, with the target last.
            out << "transition " << t.kind << (t.in ? " in" : " out")
                << " duration=" << formatNumber(t.duration);
            if (!t.easing.empty()) out << " easing=" << t.easing;
            if (t.startPoint > 0) out << " from=" << t.startPoint;
            if (!target.empty()) out << ' ' << target;
            return;
        }
    }
}

}  // namespace

// Writes one statement per line in a fixed order: the header, the sounds, then each symbol with
// its labels, scenes, layers and actions. Nesting is shown by order alone, without indentation or
// end marks, so moving a loop would attach its lines to a different symbol or layer. Sequences
// keep the order they have in the Manifest.
std::string writeManifest(const Manifest& m) {
    std::ostringstream out;
    out << "format " << Manifest::kFormat << '\n';
    if (!m.info.name.empty()) out << "package " << m.info.name << '\n';
    if (!m.info.game.empty()) out << "game " << m.info.game << '\n';
    if (!m.info.root.empty()) out << "root " << m.info.root << '\n';
    for (const SoundDef& s : m.sounds) out << "sound " << s.name << ' ' << s.file << '\n';
    for (const SymbolDef& s : m.symbols) {
        out << "symbol " << s.id;
        if (!s.className.empty()) out << " class=" << s.className;
        // The frame count is written in every case, even where the keys would suggest it.
        out << " frames=" << s.frameCount() << '\n';
        for (const LabelDef& l : s.labels)
            out << "label " << l.frame << ' ' << word(l.name) << '\n';
        for (const SceneDef& c : s.scenes) out << "scene " << c.name << ' ' << c.firstFrame << '\n';
        for (const LayerDef& layer : s.layers) {
            out << "layer";
            if (!layer.name.empty()) out << ' ' << word(layer.name);
            out << '\n';
            // Key lines start with their frame number and belong to the nearest layer line above
            // them.
            for (const KeyDef& k : layer.keys) {
                out << k.frame << ' ';
                // A key without an element is still written, as "empty", so that its frame is not
                // lost from the layer.
                if (k.element) {
                    writeElement(out, *k.element);
                } else {
                    out << "empty";
                }
                out << '\n';
            }
        }
        for (const ActionDef& a : s.actions) {
            out << "action " << a.frame << ' ';
            writeAction(out, a.action);
            out << '\n';
        }
    }
    return out.str();
}

}  // namespace engine
