// The manifest language: one statement per line, the first word says what the line is.
// Indentation is free; a '#' that begins a word begins a comment.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/package/manifest.h"
#include "engine/package/manifest_text.h"

namespace engine {

using namespace manifest_text;

// Starting from 1 gives a symbol without any content one frame. When frames= is given,
// frameCount() does not come here at all.
int SymbolDef::lastNamedFrame() const {
    int last = 1;
    for (const LabelDef& l : labels) last = std::max(last, l.frame);
    for (const SceneDef& s : scenes) last = std::max(last, s.firstFrame);
    for (const ActionDef& a : actions) last = std::max(last, a.frame);
    for (const LayerDef& layer : layers) {
        for (const KeyDef& k : layer.keys) last = std::max(last, k.frame);
    }
    return last;
}

// Searches in written order, so of two symbols with the same id the first is returned, and null
// when there is none. The pointer leads into `symbols` and is good only until that vector changes.
const SymbolDef* Manifest::findSymbol(std::string_view id) const {
    for (const SymbolDef& s : symbols) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

namespace {

// One word of a line. The tokenizer sets a key only when at least one character stands before the
// '=', so an empty key reliably means a plain word. is() refuses quoted words, which keeps a
// quoted "tween" from being taken for the keyword.
struct Token {
    std::string key;  // set for key=value
    std::string value;
    bool quoted = false;
    bool keyed() const { return !key.empty(); }
    bool is(std::string_view word) const { return !keyed() && !quoted && value == word; }
};

// A numeric property as written: one value, or "a..b" over a range of frames.
struct PropValue {
    double from = 0;
    double to = 0;
    bool range = false;
    // The value for the frame at `index`, counted from 0, of `count` frames. For 0..100 over 5
    // frames, index 2 gives 0 + 100 * 2 / 4 = 50. The count check also keeps the division away
    // from zero.
    double at(int index, int count) const {
        if (!range || count <= 1) return from;
        return from + (to - from) * static_cast<double>(index) / static_cast<double>(count - 1);
    }
};

// A keyframe line before its frames are known: strings may hold {n} and {f} placeholders and
// numbers may be "a..b" ranges.
struct ElementTemplate {
    ElementKind kind = ElementKind::Instance;
    bool empty = false;
    std::string subject;  // symbol, art reference or text, as written
    std::string name;
    std::map<std::string, PropValue> numbers;  // x, y, scaleX, scaleY, rotation, alpha, size, ...
    // The optional fields stay unset when the line does not mention them. instantiate() then takes
    // visible as true and leaves bold and colour as a fresh ElementDef has them.
    std::optional<bool> visible;
    std::optional<bool> bold;
    std::optional<uint32_t> color;
    std::string align, font;
    bool tween = false;
    bool hasPlaceholder() const { return placeholderIn(subject) || placeholderIn(name); }
    // A '{' that is not part of "{{" (a literal brace).
    static bool placeholderIn(const std::string& s) {
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '{') continue;
            // Skips both braces of a pair, so "{{n}" holds no placeholder, while in "{{{n}" the
            // third brace starts one. expand() pairs braces in the same way, and the two must
            // agree: this answer decides whether keyframeLine makes a keyframe on each frame.
            if (i + 1 < s.size() && s[i + 1] == '{') {
                ++i;
                continue;
            }
            return true;
        }
        return false;
    }
    bool hasRange() const {
        return std::any_of(numbers.begin(), numbers.end(),
                           [](const auto& kv) { return kv.second.range; });
    }
};

const std::set<std::string, std::less<>> kTransitionKinds = {"fade", "zoom", "fly", "photo"};
// The easings an action may name. The empty string stands for no easing, and actionLine stores
// "none" as the empty string too.
const std::set<std::string, std::less<>> kEasings = {"", "none", "strong", "elastic", "bounce"};

// Reads statements in order and remembers the open symbol and the open layer, to which the
// following lines are added. Included files run through the same object, so they share that state,
// the size and keyframe counters and the fault list. finish() must come last, once: it closes the
// pending ranges, sorts the keyframes and moves the manifest out.
class Parser {
  public:
    // `source` may be null, in which case parseFile finds no file. The source and the fault list
    // are borrowed and must outlive the parser.
    Parser(const TextSource* source, Faults& faults) : source_(source), faults_(faults) {}

    void parseText(const std::string& file, std::string_view text, int depth) {
        // The sum runs over all texts read so far, so a file included twice counts twice. It is
        // raised before the check and does not go down again: once the limit is passed, later
        // includes are refused as well.
        textBytes_ += text.size();
        if (textBytes_ > ManifestLimits::kMaxTextBytes) {
            fault({file, 0}, "the manifest and its includes are larger than " +
                                 std::to_string(ManifestLimits::kMaxTextBytes >> 20) + " MiB");
            return;
        }
        int lineNo = 0;
        size_t pos = 0;
        // The `<=` lets an empty text, or the empty rest after a final newline, pass through once
        // as an empty line. That yields no tokens and the loop ends at the missing newline. A last
        // line without a newline is read in the same way.
        while (pos <= text.size()) {
            const size_t nl = text.find('\n', pos);
            std::string_view line =
                text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
            ++lineNo;
            // Must happen before tokenize, which would report the '\r' of a Windows line end as a
            // control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const SourcePlace place{file, lineNo};
            std::vector<Token> tokens;
            // A line with a token fault is skipped whole and parsing continues with the next one.
            // Blank and comment lines give no tokens, and statement() needs at least one because
            // it reads tokens[0].
            if (tokenize(line, place, tokens) && !tokens.empty()) statement(tokens, place, depth);
            if (nl == std::string_view::npos) break;
            pos = nl + 1;
        }
    }

    void parseFile(const std::string& file, const SourcePlace& from, int depth) {
        // The stack holds the files being read at this moment, from the outermost inwards. A chain
        // a, b, a is refused, but including b twice in a row is allowed, since b has left the
        // stack by the second time.
        if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
            fault(from, "\"" + file + "\" includes itself");
            return;
        }
        // The first file has depth 0 and an include adds 1, so a file at depth 16 is still read
        // and one at depth 17 is refused.
        if (depth > ManifestLimits::kMaxIncludeDepth) {
            fault(from, "includes are nested more than " +
                            std::to_string(ManifestLimits::kMaxIncludeDepth) + " deep");
            return;
        }
        std::optional<std::string> text = source_ ? (*source_)(file) : std::nullopt;
        if (!text) {
            fault(from.file.empty() ? SourcePlace{file, 0} : from,
                  "the file \"" + file + "\" does not exist");
            return;
        }
        stack_.push_back(file);
        parseText(file, *text, depth);
        stack_.pop_back();
    }

    Manifest finish() {
        // A range that ends before the symbol's last frame ends with an empty keyframe, unless
        // the layer has a keyframe of its own there.
        for (const PendingEnd& e : ends_) {
            // The end is settled here and not on the range's own line, because a keyframe on that
            // frame, or something that makes the symbol longer, may be written further down.
            SymbolDef& s = m_.symbols[e.symbol];
            LayerDef& layer = s.layers[e.layer];
            // In a symbol with frames=10, the range 1-10 left an end on frame 11, which is
            // dropped; the range 1-5 left one on frame 6, which becomes an empty keyframe unless
            // frame 6 already has one.
            if (e.frame > s.frameCount()) continue;
            const bool keyed = std::any_of(layer.keys.begin(), layer.keys.end(),
                                           [&](const KeyDef& k) { return k.frame == e.frame; });
            if (!keyed) layer.keys.push_back({e.frame, std::nullopt, e.place});
        }
        ends_.clear();
        for (SymbolDef& s : m_.symbols) {
            for (LayerDef& layer : s.layers) {
                // Keyframes may be written in any order, and the ends above were simply appended,
                // so sorting has to follow them. A stable sort keeps two keyframes on the same
                // frame in the order written.
                std::stable_sort(
                    layer.keys.begin(), layer.keys.end(),
                    [](const KeyDef& a, const KeyDef& b) { return a.frame < b.frame; });
            }
        }
        return std::move(m_);
    }

  private:
    // The frame after a range, where its content should stop. It holds indices instead of pointers
    // because the vectors of symbols and layers may move their contents as they grow.
    struct PendingEnd {
        size_t symbol;
        size_t layer;
        int frame;
        SourcePlace place;
    };

    void fault(const SourcePlace& place, std::string message) {
        faults_.push_back({place.file, place.line, std::move(message)});
    }

    // Splits a line into words, quoted strings and key=value pairs.
    bool tokenize(std::string_view line, const SourcePlace& place, std::vector<Token>& out) {
        for (char c : line) {
            // As an unsigned value, the bytes of UTF-8 characters are 0x80 or more and pass the
            // test; a signed char would make them negative and have them refused.
            const auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\t') || u == 0x7f) {
                fault(place, "the line holds a control character");
                return false;
            }
        }
        size_t i = 0;
        const size_t n = line.size();
        auto space = [&](size_t k) { return line[k] == ' ' || line[k] == '\t'; };
        while (true) {
            while (i < n && space(i)) ++i;
            // Looked at only where a word starts, so the '#' inside bar.svg#id and the one after
            // the key in color=#ff0000 belong to their words and do not start a comment.
            if (i >= n || line[i] == '#') return true;
            Token t;
            size_t k = i;
            // Looks ahead with k for a name directly followed by '=' and moves i only when it
            // finds one. In x-y=3 the look-ahead stops at the '-', so the whole of it stays a
            // plain word without a key.
            while (k < n && (std::isalnum(static_cast<unsigned char>(line[k])) || line[k] == '_')) {
                ++k;
            }
            if (k > i && k < n && line[k] == '=') {
                t.key = std::string(line.substr(i, k - i));
                i = k + 1;
            }
            // Reached after a key as well, so name="a b" gives a keyed token whose value is
            // quoted.
            if (i < n && line[i] == '"') {
                t.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c != '\\') {
                        t.value += c;
                        continue;
                    }
                    // A backslash as the last character leaves `closed` false, and the text is
                    // reported as not closed.
                    if (i >= n) break;
                    const char e = line[i++];
                    if (e == 'n') {
                        t.value += '\n';
                    } else if (e == 't') {
                        t.value += '\t';
                    } else if (e == '"' || e == '\\') {
                        t.value += e;
                    } else {
                        fault(place, std::string("unknown escape \\") + e + " in a quoted text");
                        return false;
                    }
                }
                if (!closed) {
                    fault(place, "a quoted text is not closed");
                    return false;
                }
                // Without this check "a"b would fall apart into two words with no blank between
                // them.
                if (i < n && !space(i)) {
                    fault(place, "a quoted text must be followed by a space");
                    return false;
                }
            } else {
                const size_t start = i;
                while (i < n && !space(i)) {
                    if (line[i] == '"') {
                        fault(place, "a quote inside a word; quote the whole word");
                        return false;
                    }
                    ++i;
                }
                // May be empty after a key, as in "x=". Without a key it holds at least one
                // character, because i stood on neither a blank nor a quote; callers look at the
                // first character of such a word.
                t.value = std::string(line.substr(start, i - start));
            }
            out.push_back(std::move(t));
        }
    }

    // The open symbol, or null after a fault that uses `what` as its subject. The pointer is good
    // until the next "symbol" line, which may move the vector.
    SymbolDef* currentSymbol(const SourcePlace& place, const std::string& what) {
        if (symbol_ < 0) {
            fault(place, what + " outside a symbol: a \"symbol\" line must come first");
            return nullptr;
        }
        return &m_.symbols[static_cast<size_t>(symbol_)];
    }

    // Takes a plain word from 1 to 100000, both included. Quoted and keyed tokens are refused, so
    // a caller holding key=value or a part of a word has to wrap the value in a new Token without
    // a key.
    std::optional<int> frameNumber(const Token& t, const SourcePlace& place) {
        const std::optional<int> f = t.quoted || t.keyed() ? std::nullopt : parseInt(t.value);
        if (!f || *f < 1 || *f > ManifestLimits::kMaxFrame) {
            fault(place, "\"" + t.value + "\" is not a frame number (1 to " +
                             std::to_string(ManifestLimits::kMaxFrame) + ")");
            return std::nullopt;
        }
        return f;
    }

    // Words after the statement's first ones that nothing reads.
    bool noMore(const std::vector<Token>& tokens, size_t from, const SourcePlace& place) {
        // `from` is the number of tokens the statement has used, its keyword included. Only the
        // first surplus token is named in the fault, which gives one fault for a line with
        // several.
        if (tokens.size() <= from) return true;
        const Token& t = tokens[from];
        fault(place, "unexpected \"" + (t.keyed() ? t.key + "=" : std::string()) + t.value + "\"");
        return false;
    }

    bool expectWords(const std::vector<Token>& tokens, size_t count, const SourcePlace& place,
                     const std::string& usage) {
        // `count` includes the keyword at index 0, which statement() has already checked. Quoted
        // words are accepted, key=value is not, and tokens beyond `count` are left to noMore().
        for (size_t i = 1; i < count; ++i) {
            if (i >= tokens.size() || tokens[i].keyed()) {
                fault(place, "expected: " + usage);
                return false;
            }
        }
        return true;
    }

    void statement(std::vector<Token>& tokens, const SourcePlace& place, int depth) {
        const Token& head = tokens[0];
        if (head.keyed() || head.quoted) {
            fault(place, "a line begins with a keyword or a frame number");
            return;
        }
        const std::string& w = head.value;
        // Comes before the keywords: a line such as "12-20 box 5 5" begins with its frames and has
        // no keyword.
        if (std::isdigit(static_cast<unsigned char>(w[0]))) return keyframeLine(tokens, place);
        if (w == "format") return formatLine(tokens, place);
        if (w == "package" || w == "game" || w == "root") return infoLine(tokens, place);
        if (w == "include") return includeLine(tokens, place, depth);
        if (w == "sound") return soundLine(tokens, place);
        if (w == "symbol") return symbolLine(tokens, place);
        if (w == "label") return labelLine(tokens, place);
        if (w == "scene") return sceneLine(tokens, place);
        if (w == "layer") return layerLine(tokens, place);
        if (w == "action") return actionLine(tokens, place);
        fault(place, "unknown statement \"" + w + "\"");
    }

    void formatLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        if (!expectWords(tokens, 2, place, "format <number>") || !noMore(tokens, 2, place)) return;
        // Compared as text, so "01" is not accepted for 1. After the fault the lines that follow
        // are still read.
        if (tokens[1].value != std::to_string(Manifest::kFormat)) {
            fault(place, "format " + tokens[1].value + " is not known; this reader knows format " +
                             std::to_string(Manifest::kFormat));
        }
    }

    void infoLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        const std::string& w = tokens[0].value;
        if (!expectWords(tokens, 2, place, w + " <name>") || !noMore(tokens, 2, place)) return;
        const std::string& v = tokens[1].value;
        // Starts out with the values for "package"; "game" and "root" redirect them below. A game
        // name must be an identifier, while the other two are tested as plain names.
        std::string* field = &m_.info.name;
        SourcePlace* at = &m_.namePlace;
        bool valid = isPlainName(v);
        if (w == "game") {
            field = &m_.info.game;
            at = &m_.gamePlace;
            valid = isIdentifier(v);
        } else if (w == "root") {
            field = &m_.info.root;
            at = &m_.rootPlace;
        }
        if (!valid) {
            fault(place, "\"" + v + "\" is not a valid " + w + " name");
            return;
        }
        // A field that is no longer empty has been given before. The first value and its place are
        // kept, and the later line is only reported.
        if (!field->empty()) {
            fault(place, "\"" + w + "\" is given twice (first at " + at->file + ":" +
                             std::to_string(at->line) + ")");
            return;
        }
        *field = v;
        *at = place;
    }

    void includeLine(const std::vector<Token>& tokens, const SourcePlace& place, int depth) {
        if (!expectWords(tokens, 2, place, "include <file.txt>") || !noMore(tokens, 2, place)) {
            return;
        }
        const std::string& file = tokens[1].value;
        // The path is tested before the source is asked for it, so a refused name does not reach
        // the source.
        if (!isSafePath(file) || !endsWith(file, ".txt")) {
            fault(place, "\"" + file + "\" is not a .txt file inside the package");
            return;
        }
        // The open symbol and layer carry over in both directions: an included file can add
        // keyframes to the layer open here, and whatever it leaves open stays open for the lines
        // after the include.
        parseFile(file, place, depth + 1);
    }

    void soundLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        if (!expectWords(tokens, 3, place, "sound <name> <file under sounds/>") ||
            !noMore(tokens, 3, place)) {
            return;
        }
        SoundDef s{tokens[1].value, tokens[2].value, place};
        if (!isPlainName(s.name)) {
            fault(place, "\"" + s.name + "\" is not a valid sound name");
            return;
        }
        if (!isSafePath(s.file) || !(endsWith(s.file, ".wav") || endsWith(s.file, ".ogg"))) {
            fault(place, "\"" + s.file + "\" is not a .wav or .ogg file under sounds/");
            return;
        }
        // A sound with a bad name or file has been dropped by now. Names are not compared with
        // earlier ones here, so two sounds of the same name are both stored.
        m_.sounds.push_back(std::move(s));
    }

    void symbolLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        if (!expectWords(tokens, 2, place, "symbol <id> [class=<Name>] [frames=<count>]")) return;
        SymbolDef s;
        s.id = tokens[1].value;
        s.place = place;
        // The symbol is added in spite of a bad id, class or frame count. The labels and layers
        // below it thus go to this symbol and not to the one before, and cause no further faults
        // of their own.
        if (!isPlainName(s.id)) fault(place, "\"" + s.id + "\" is not a valid symbol id");
        for (size_t i = 2; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.key == "class") {
                if (!isIdentifier(t.value)) {
                    fault(place, "\"" + t.value + "\" is not a valid class name");
                } else {
                    s.className = t.value;
                }
            } else if (t.key == "frames") {
                // The new Token drops the key, which frameNumber would refuse, but keeps the
                // quoted mark, so frames="10" is still a fault.
                if (auto f = frameNumber(Token{"", t.value, t.quoted}, place))
                    s.declaredFrames = *f;
            } else {
                // Called just for its fault: i is below tokens.size(), so there is a surplus token
                // to report.
                noMore(tokens, i, place);
                break;
            }
        }
        m_.symbols.push_back(std::move(s));
        symbol_ = static_cast<int>(m_.symbols.size()) - 1;
        // Layer indices belong to one symbol. Without this reset a keyframe before the first
        // "layer" line would use an index from the previous symbol.
        layer_ = -1;
    }

    // The symbol a statement of exactly `words` words belongs to, or null after a fault.
    SymbolDef* symbolStatement(const std::vector<Token>& tokens, const SourcePlace& place,
                               const std::string& what, const std::string& usage, size_t words) {
        SymbolDef* s = currentSymbol(place, what);
        if (!s || !expectWords(tokens, words, place, usage) || !noMore(tokens, words, place)) {
            return nullptr;
        }
        return s;
    }

    void labelLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        SymbolDef* s = symbolStatement(tokens, place, "a label", "label <frame> <name>", 3);
        if (!s) return;
        auto f = frameNumber(tokens[1], place);
        if (!f) return;
        if (tokens[2].value.empty()) {
            fault(place, "a label needs a name");
            return;
        }
        s->labels.push_back({*f, tokens[2].value, place});
    }

    void sceneLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        SymbolDef* s = symbolStatement(tokens, place, "a scene", "scene <name> <first frame>", 3);
        if (!s) return;
        auto f = frameNumber(tokens[2], place);
        if (!f) return;
        if (!isPlainName(tokens[1].value)) {
            fault(place, "\"" + tokens[1].value + "\" is not a valid scene name");
            return;
        }
        s->scenes.push_back({tokens[1].value, *f, place});
    }

    void layerLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        SymbolDef* s = currentSymbol(place, "a layer");
        if (!s || !noMore(tokens, 2, place)) return;
        // Checked apart from noMore(), which counts tokens and would let a single key=value pass
        // as the name.
        if (tokens.size() > 1 && tokens[1].keyed()) {
            fault(place, "expected: layer [<name>]");
            return;
        }
        // A layer without a name gets an empty one. Later keyframes find their layer by index and
        // not by name, so two layers may be named alike.
        s->layers.push_back({tokens.size() > 1 ? tokens[1].value : std::string(), {}, place});
        layer_ = static_cast<int>(s->layers.size()) - 1;
    }

    // ---- keyframes ----

    std::optional<PropValue> propValue(const Token& t, const SourcePlace& place) {
        // Splits at the first "..": "0..100" gives 0 and 100, and "1.5" has a single dot and stays
        // one number. Both sides must be numbers, so "5.." is a fault.
        const size_t dots = t.value.find("..");
        PropValue v;
        if (dots == std::string::npos) {
            auto n = parseNumber(t.value);
            if (!n) {
                fault(place, "\"" + t.value + "\" is not a number (" + t.key + ")");
                return std::nullopt;
            }
            v.from = v.to = *n;
            return v;
        }
        auto a = parseNumber(std::string_view(t.value).substr(0, dots));
        auto b = parseNumber(std::string_view(t.value).substr(dots + 2));
        if (!a || !b) {
            fault(place, "\"" + t.value + "\" is not a range of numbers a..b (" + t.key + ")");
            return std::nullopt;
        }
        v.from = *a;
        v.to = *b;
        v.range = true;
        return v;
    }

    // Returns an optional so that a written false can be told from a word that is neither; the
    // latter has already been reported.
    std::optional<bool> flag(const Token& t, const SourcePlace& place) {
        if (t.value == "true" || t.value == "yes" || t.value == "1") return true;
        if (t.value == "false" || t.value == "no" || t.value == "0") return false;
        fault(place, "\"" + t.value + "\" is not true or false (" + t.key + ")");
        return std::nullopt;
    }

    // Reads "<kind> <subject...> key=value ... [tween]" from tokens[1] on.
    std::optional<ElementTemplate> elementTemplate(const std::vector<Token>& tokens,
                                                   const SourcePlace& place) {
        if (tokens.size() < 2 || tokens[1].keyed() || tokens[1].quoted) {
            fault(place, "expected: <frames> instance|art|text|box|empty ...");
            return std::nullopt;
        }
        ElementTemplate e;
        const std::string& kind = tokens[1].value;
        size_t i = 2;
        std::vector<std::string> positional;
        size_t wanted = 1;
        if (kind == "empty") {
            e.empty = true;
            return noMore(tokens, 2, place) ? std::optional(e) : std::nullopt;
        } else if (kind == "instance") {
            e.kind = ElementKind::Instance;
        } else if (kind == "art") {
            e.kind = ElementKind::Art;
        } else if (kind == "text") {
            e.kind = ElementKind::Text;
        } else if (kind == "box") {
            e.kind = ElementKind::Box;
            wanted = 2;
        } else {
            fault(place, "unknown element \"" + kind + "\" (instance, art, text, box or empty)");
            return std::nullopt;
        }
        // The subject is taken by position before the options are looked at, so in "1 text tween"
        // the text reads "tween". The loop stops at the first key=value, and a surplus word is
        // left for the option loop to report.
        for (; i < tokens.size() && positional.size() < wanted && !tokens[i].keyed(); ++i) {
            positional.push_back(tokens[i].value);
        }
        if (positional.size() < wanted) {
            static const std::map<std::string, std::string> usage = {
                {"instance", "instance <symbol>"},
                {"art", "art <file.svg#id>"},
                {"text", "text \"<string>\""},
                {"box", "box <width> <height>"}};
            fault(place, "expected: " + usage.at(kind));
            return std::nullopt;
        }
        if (e.kind == ElementKind::Box) {
            for (const std::string& p : {positional[0], positional[1]}) {
                auto n = parseNumber(p);
                if (!n || *n < 0) {
                    fault(place, "\"" + p + "\" is not a box size");
                    return std::nullopt;
                }
            }
            // Both values passed the loop above, so the optionals hold a number. They are stored
            // with `range` false: a box size written as a..b has already been refused as not a
            // number.
            e.numbers["width"] = {*parseNumber(positional[0]), *parseNumber(positional[0]), false};
            e.numbers["height"] = {*parseNumber(positional[1]), *parseNumber(positional[1]), false};
        } else {
            e.subject = positional[0];
        }
        static const std::set<std::string, std::less<>> common = {
            "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha"};
        // Collects the outcome instead of returning at once, so that one line with three bad
        // properties gives three faults. The template is then dropped as a whole.
        bool ok = true;
        for (; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.is("tween")) {
                e.tween = true;
                continue;
            }
            if (!t.keyed()) {
                fault(place, "unexpected \"" + t.value + "\"");
                ok = false;
                continue;
            }
            const bool isText = e.kind == ElementKind::Text;
            // For a box the width comes by position, so width= on a box ends at "unknown property"
            // below.
            if (common.count(t.key) || (isText && (t.key == "size" || t.key == "width"))) {
                auto v = propValue(t, place);
                if (!v) {
                    ok = false;
                } else if (t.key == "scale") {
                    // Works in the order written: "scale=2 scaleX=3" gives 3 by 2, while "scaleX=3
                    // scale=2" gives 2 by 2. For a property written twice the last value counts.
                    e.numbers["scaleX"] = e.numbers["scaleY"] = *v;
                } else {
                    e.numbers[t.key] = *v;
                }
            } else if (t.key == "name") {
                e.name = t.value;
            } else if (t.key == "visible") {
                e.visible = flag(t, place);
                ok = ok && e.visible.has_value();
            } else if (t.key == "color" && (isText || e.kind == ElementKind::Box)) {
                e.color = parseColor(t.value);
                if (!e.color) {
                    fault(place, "\"" + t.value + "\" is not a colour (#rgb, #rrggbb, #rrggbbaa)");
                    ok = false;
                }
            } else if (isText && t.key == "align") {
                if (t.value != "left" && t.value != "center" && t.value != "right") {
                    fault(place, "align is left, center or right, not \"" + t.value + "\"");
                    ok = false;
                }
                e.align = t.value;
            } else if (isText && t.key == "font") {
                e.font = t.value;
            } else if (isText && t.key == "bold") {
                e.bold = flag(t, place);
                ok = ok && e.bold.has_value();
            } else {
                fault(place, "unknown property \"" + t.key + "\" for " + kind);
                ok = false;
            }
        }
        if (!ok) return std::nullopt;
        return e;
    }

    // Replaces {n} (1, 2, ... along the range) and {f} (the frame), optionally zero-padded as
    // {n:3}, in a string of a template.
    std::optional<std::string> expand(const std::string& s, int n, int f, const SourcePlace& place,
                                      bool report) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '{') {
                out += s[i];
                continue;
            }
            // A doubled '{' becomes one literal brace. A '}' that closes no placeholder is copied
            // like other characters.
            if (i + 1 < s.size() && s[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            const size_t close = s.find('}', i);
            // Without a closing brace `inner` is empty and so invalid. The test of size() guards
            // the look at inner[0].
            const std::string inner =
                close == std::string::npos ? std::string() : s.substr(i + 1, close - i - 1);
            int width = 0;
            bool valid = !inner.empty() && (inner[0] == 'n' || inner[0] == 'f');
            if (valid && inner.size() > 1) {
                // Anything after the letter must be a ':' and a width from 1 to 9, so "{nx}" and
                // "{n:0}" are refused.
                auto w = inner[1] == ':' ? parseInt(inner.substr(2)) : std::nullopt;
                valid = w && *w >= 1 && *w <= 9;
                width = w.value_or(0);
            }
            if (!valid) {
                if (report) {
                    fault(place, "\"" + s + "\": a placeholder is {n}, {f}, {n:W} or {f:W}");
                }
                return std::nullopt;
            }
            std::string digits = std::to_string(inner[0] == 'n' ? n : f);
            // With {n:3}, 7 becomes "007", while 1234 is longer than the width and stays whole.
            if (static_cast<int>(digits.size()) < width) {
                digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
            }
            out += digits;
            // Leaves i on the '}', and the loop's own step moves past it.
            i = close;
        }
        return out;
    }

    // Makes the element for one frame of a line: `index` counts from 0 along the range, while {n}
    // counts from 1, hence index + 1. The names are tested here and not in elementTemplate because
    // they are complete only after the placeholders are filled in. With `report` off a failure
    // returns nothing and adds no fault.
    std::optional<ElementDef> instantiate(const ElementTemplate& t, int index, int count, int frame,
                                          const SourcePlace& place, bool report) {
        ElementDef e;
        e.kind = t.kind;
        auto subject = expand(t.subject, index + 1, frame, place, report);
        auto name = expand(t.name, index + 1, frame, place, report);
        if (!subject || !name) return std::nullopt;
        std::string why;
        switch (t.kind) {
            case ElementKind::Instance:
                e.symbol = *subject;
                if (!isPlainName(e.symbol)) {
                    if (report) fault(place, "\"" + e.symbol + "\" is not a valid symbol id");
                    return std::nullopt;
                }
                break;
            case ElementKind::Art:
                e.ref = *subject;
                if (!splitArtRef(e.ref, &why)) {
                    if (report) fault(place, "\"" + e.ref + "\" is not an art reference: " + why);
                    return std::nullopt;
                }
                break;
            case ElementKind::Text:
                e.text = *subject;
                break;
            case ElementKind::Box:
                break;
        }
        e.name = *name;
        if (!e.name.empty() && !isIdentifier(e.name)) {
            if (report) fault(place, "\"" + e.name + "\" is not a valid instance name");
            return std::nullopt;
        }
        // A property that was not written takes the fallback; a range gives its value for this
        // frame, and a single number is the same on all of them.
        auto num = [&](const char* key, double fallback) {
            auto it = t.numbers.find(key);
            return it == t.numbers.end() ? fallback : it->second.at(index, count);
        };
        e.props.x = num("x", 0);
        e.props.y = num("y", 0);
        e.props.scaleX = num("scaleX", 1);
        e.props.scaleY = num("scaleY", 1);
        e.props.rotation = num("rotation", 0);
        e.props.alpha = num("alpha", 1);
        e.props.visible = t.visible.value_or(true);
        // Instances and art have no such numbers in their template, so both become 0 for them, the
        // default of ElementDef.
        e.width = num("width", 0);
        e.height = num("height", 0);
        if (t.kind == ElementKind::Text) {
            e.style.size = num("size", e.style.size);
            if (t.color) e.style.color = *t.color;
            if (!t.align.empty()) e.style.align = t.align;
            if (!t.font.empty()) e.style.font = t.font;
            if (t.bold) e.style.bold = *t.bold;
            // Tested on the worked-out values, because a range such as size=10..0 starts out
            // valid.
            if (e.style.size <= 0 || e.width < 0) {
                if (report) fault(place, "a text needs a size above 0 and a width of 0 or more");
                return std::nullopt;
            }
        } else if (t.color) {
            e.color = *t.color;
        }
        e.tween = t.tween;
        return e;
    }

    // Adds to the open layer, so layer_ must not be -1; keyframeLine has checked that. Keyframes
    // beyond the limit are dropped.
    void addKey(SymbolDef& s, KeyDef key) {
        if (keys_ >= ManifestLimits::kMaxKeys) {
            // The counter stands exactly at the limit just once, for the first keyframe too many.
            // It is then raised past it, so the fault appears one time and not for all that
            // follow.
            if (keys_++ == ManifestLimits::kMaxKeys) {
                fault(key.place, "the package has more than " +
                                     std::to_string(ManifestLimits::kMaxKeys) + " keyframes");
            }
            return;
        }
        ++keys_;
        s.layers[static_cast<size_t>(layer_)].keys.push_back(std::move(key));
    }

    void keyframeLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        SymbolDef* s = currentSymbol(place, "a keyframe");
        if (!s) return;
        if (layer_ < 0) {
            fault(place, "a keyframe outside a layer: a \"layer\" line must come first");
            return;
        }
        const std::string& spec = tokens[0].value;
        const size_t dash = spec.find('-');
        // Without a dash, substr takes the whole word, because npos as a length means "to the
        // end".
        auto first = frameNumber(Token{"", spec.substr(0, dash)}, place);
        if (!first) return;
        int last = *first;
        if (dash != std::string::npos) {
            auto l = frameNumber(Token{"", spec.substr(dash + 1)}, place);
            if (!l) return;
            // Equal ends are allowed: 5-5 is a range of one frame, which still records an end on
            // frame 6.
            if (*l < *first) {
                fault(place, "the range " + spec + " ends before it starts");
                return;
            }
            last = *l;
        }
        auto t = elementTemplate(tokens, place);
        if (!t) return;
        const bool ranged = dash != std::string::npos;
        const int count = last - *first + 1;
        if (t->empty) {
            if (ranged)
                fault(place, "an empty keyframe takes one frame, not a range");
            else
                addKey(*s, {*first, std::nullopt, place});
            return;
        }
        // On a single frame there is no room for both values, and only the first would be used.
        if (t->hasRange() && count < 2) {
            fault(place, "values a..b need a range of at least two frames");
            return;
        }
        const size_t symbolIndex = static_cast<size_t>(symbol_);
        const size_t layerIndex = static_cast<size_t>(layer_);
        // Placeholders go before ranges, because the content may change with the frame and cannot
        // be tweened between two keyframes. The line "1-3 art p{n}.svg x=0..10" gives three
        // keyframes: p1.svg at 0, p2.svg at 5 and p3.svg at 10.
        if (t->hasPlaceholder()) {
            // One keyframe on every frame of the range.
            for (int i = 0; i < count; ++i) {
                auto e = instantiate(*t, i, count, *first + i, place, i == 0);
                if (!e) return;
                addKey(*s, {*first + i, std::move(e), place});
            }
        } else if (t->hasRange()) {
            // A tween from the first frame's values to the last frame's.
            auto from = instantiate(*t, 0, count, *first, place, true);
            auto to = instantiate(*t, count - 1, count, last, place, false);
            if (!from || !to) return;
            // Set whatever the line says: the keyframe at the start carries the motion and the one
            // at the end only holds its values. "10-20 instance bar x=0..100" becomes frame 10
            // with x=0 and a tween, and frame 20 with x=100.
            from->tween = true;
            to->tween = false;
            addKey(*s, {*first, std::move(from), place});
            addKey(*s, {last, std::move(to), place});
        } else {
            auto e = instantiate(*t, 0, count, *first, place, true);
            if (!e) return;
            // One keyframe is enough for a range with constant values. Its content stands until
            // the next keyframe of the layer, which may be the empty one finish() adds.
            addKey(*s, {*first, std::move(e), place});
        }
        // Reached only when the keyframes of the line could be made; a line with a fault has
        // returned before and leaves no end behind.
        if (ranged) ends_.push_back({symbolIndex, layerIndex, last + 1, place});
    }

    // ---- actions ----

    std::optional<ActionTarget> target(const std::string& word, const SourcePlace& place) {
        ActionTarget t;
        std::string_view rest = word;
        const size_t dot = rest.find('.');
        const std::string_view head = rest.substr(0, dot);
        bool based = true;
        if (head == "self") {
            t.base = TargetBase::Self;
        } else if (head == "parent") {
            t.base = TargetBase::Parent;
        } else if (head == "root") {
            t.base = TargetBase::Root;
        } else {
            based = false;
        }
        if (based) rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        // Refuses "self.", which would otherwise look the same as "self".
        if (based && dot != std::string_view::npos && rest.empty()) {
            fault(place, "\"" + word + "\" is not a target");
            return std::nullopt;
        }
        t.path = std::string(rest);
        size_t start = 0;
        // Tests the path name by name. An empty path has nothing to test and skips the loop.
        while (!t.path.empty()) {
            const size_t d = t.path.find('.', start);
            const std::string part = t.path.substr(start, d == std::string::npos ? d : d - start);
            if (!isIdentifier(part)) {
                fault(place, "\"" + word +
                                 "\" is not a target (self, parent, root, or instance names "
                                 "joined by '.')");
                return std::nullopt;
            }
            if (d == std::string::npos) break;
            start = d + 1;
        }
        return t;
    }

    void actionLine(const std::vector<Token>& tokens, const SourcePlace& place) {
        SymbolDef* s = currentSymbol(place, "an action");
        if (!s || !expectWords(tokens, 3, place, "action <frame> <what> ...")) return;
        auto frame = frameNumber(tokens[1], place);
        if (!frame) return;
        const std::string& op = tokens[2].value;
        std::vector<const Token*> words;
        // Points into `tokens`, which outlives this call. Options may stand anywhere after the
        // action's name, between the words too, and of an option given twice the last one counts.
        std::map<std::string, const Token*> options;
        for (size_t i = 3; i < tokens.size(); ++i) {
            if (tokens[i].keyed()) {
                options[tokens[i].key] = &tokens[i];
            } else {
                words.push_back(&tokens[i]);
            }
        }
        // Hands out an option and removes it, so that what is left over at the end is what the
        // action did not ask for.
        auto takeOption = [&](const std::string& key) -> const Token* {
            auto it = options.find(key);
            if (it == options.end()) return nullptr;
            const Token* t = it->second;
            options.erase(it);
            return t;
        };
        // A missing word is no fault and gives the default target. Nothing is returned only when
        // target() has reported a bad word, so callers can simply leave.
        auto targetAt = [&](size_t index) -> std::optional<ActionTarget> {
            if (words.size() <= index) return ActionTarget{};
            return target(words[index]->value, place);
        };
        // Returns true after reporting the first word beyond `allowed`, at which point the caller
        // leaves.
        auto tooMany = [&](size_t allowed) {
            if (words.size() > allowed) {
                fault(place, "unexpected \"" + words[allowed]->value + "\" after " + op);
                return true;
            }
            return false;
        };

        Action a;
        static const std::map<std::string, ActionOp, std::less<>> simple = {
            {"stop", ActionOp::Stop},
            {"play", ActionOp::Play},
            {"nextFrame", ActionOp::NextFrame},
            {"prevFrame", ActionOp::PrevFrame}};
        if (auto it = simple.find(op); it != simple.end()) {
            if (tooMany(1)) return;
            auto t = targetAt(0);
            if (!t) return;
            a = Action::make(it->second, *t);
        } else if (op == "gotoAndStop" || op == "gotoAndPlay") {
            if (words.empty()) {
                fault(place, "expected: " + op + " <frame | label | scene:frame> [<target>]");
                return;
            }
            if (tooMany(2)) return;
            auto t = targetAt(1);
            if (!t) return;
            a = Action::make(op == "gotoAndStop" ? ActionOp::GotoAndStop : ActionOp::GotoAndPlay,
                             *t);
            const Token& where = *words[0];
            const size_t colon = where.value.find(':');
            // The order of these cases settles what the word means. Quoted text is a label
            // whatever it holds, so labels such as "12" or "a:b" can be reached. Otherwise a
            // leading digit means a frame, a colon means scene:frame, as in intro:5, and the rest
            // is a label.
            if (where.quoted) {
                a.label = where.value;
            } else if (std::isdigit(static_cast<unsigned char>(where.value[0]))) {
                auto f = frameNumber(where, place);
                if (!f) return;
                a.frame = *f;
            } else if (colon != std::string::npos) {
                a.scene = where.value.substr(0, colon);
                auto f = frameNumber(Token{"", where.value.substr(colon + 1)}, place);
                if (!f) return;
                if (!isPlainName(a.scene)) {
                    fault(place, "\"" + a.scene + "\" is not a valid scene name");
                    return;
                }
                a.frame = *f;
            } else {
                a.label = where.value;
            }
            // Catches a quoted empty label, which gives neither a label nor a frame.
            if (a.label.empty() && a.frame == 0) {
                fault(place, "a go-to needs a frame, a label or scene:frame");
                return;
            }
        } else if (op == "call") {
            if (words.size() != 1 || !isIdentifier(words[0]->value)) {
                fault(place, "expected: call <method> [after=<ms>]");
                return;
            }
            // Without after= the delay is 0.
            int delay = 0;
            if (const Token* after = takeOption("after")) {
                auto ms = parseInt(after->value);
                if (!ms) {
                    fault(place, "after=" + after->value + " is not a delay in milliseconds");
                    return;
                }
                delay = *ms;
            }
            a = Action::call(words[0]->value, delay);
        } else if (op == "stopChannel") {
            if (words.size() != 1 || !isIdentifier(words[0]->value)) {
                fault(place, "expected: stopChannel <channel>");
                return;
            }
            a = Action::stopChannel(words[0]->value);
        } else if (op == "show" || op == "hide") {
            if (words.size() != 1) {
                fault(place, "expected: " + op + " <target>");
                return;
            }
            auto t = targetAt(0);
            if (!t) return;
            a = op == "show" ? Action::show(*t) : Action::hide(*t);
        } else if (op == "transition") {
            // The number of words is tested first, since the other conditions read words[0] and
            // words[1].
            if (words.size() < 2 || !kTransitionKinds.count(words[0]->value) ||
                (words[1]->value != "in" && words[1]->value != "out")) {
                fault(place,
                      "expected: transition fade|zoom|fly|photo in|out [duration=<s>] "
                      "[easing=<e>] [from=<1-9>] [<target>]");
                return;
            }
            if (tooMany(3)) return;
            auto t = targetAt(2);
            if (!t) return;
            TransitionSpec spec;
            spec.kind = words[0]->value;
            spec.in = words[1]->value == "in";
            // An option that is not given leaves the field as TransitionSpec sets it.
            if (const Token* d = takeOption("duration")) {
                auto v = parseNumber(d->value);
                if (!v || *v < 0) {
                    fault(place, "duration=" + d->value + " is not a duration in seconds");
                    return;
                }
                spec.duration = *v;
            }
            if (const Token* e = takeOption("easing")) {
                if (!kEasings.count(e->value)) {
                    fault(place, "easing=" + e->value + " is not none, strong, elastic or bounce");
                    return;
                }
                spec.easing = e->value == "none" ? "" : e->value;
            }
            if (const Token* from = takeOption("from")) {
                auto p = parseInt(from->value);
                if (!p || *p < 1 || *p > 9) {
                    fault(place, "from=" + from->value + " is not a keypad start point 1 to 9");
                    return;
                }
                spec.startPoint = *p;
            }
            a = Action::transition(spec, *t);
        } else {
            fault(place, "unknown action \"" + op + "\"");
            return;
        }
        // The one place where options are refused, for all actions alike: "stop after=5" fails
        // here, because nothing has taken `after`.
        if (!options.empty()) {
            fault(place, "unknown option \"" + options.begin()->first + "\" for " + op);
            return;
        }
        s->actions.push_back({*frame, std::move(a), place});
    }

    // Null when the text comes without a source of files.
    const TextSource* source_;
    Faults& faults_;
    Manifest m_;
    // The open symbol as an index into m_.symbols, and below it the open layer as an index into
    // that symbol's layers; -1 means none. Pointers would not survive the growth of those vectors.
    int symbol_ = -1;
    int layer_ = -1;
    std::vector<std::string> stack_;
    size_t textBytes_ = 0;
    size_t keys_ = 0;
    std::vector<PendingEnd> ends_;
};

}  // namespace

Manifest parseManifest(const std::string& file, const TextSource& source, Faults& faults) {
    Parser p(&source, faults);
    // The empty place tells parseFile that no line asked for this file.
    p.parseFile(file, {}, 0);
    return p.finish();
}

// Goes to parseText directly. With no source, an include line is reported as a file that does not
// exist, and the rest of the text is still read.
Manifest parseManifestText(std::string_view text, const std::string& file, Faults& faults) {
    Parser p(nullptr, faults);
    p.parseText(file, text, 0);
    return p.finish();
}

}  // namespace engine
