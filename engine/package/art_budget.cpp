/*
 * Estimates what an SVG picture costs to draw, without drawing it, and words what goes over a
 * budget. measureArt parses the bytes into a libxml2 tree; Measure walks it once to count the
 * elements and index their ids, then again from the root, following references, to add up elements
 * drawn and filter area. The index must be complete before the second walk, since a reference may
 * name an element written later. overArtBudget compares the sums with the limits.
 */
#include "engine/package/art_budget.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// The name is matched without a declared namespace prefix. An attribute that is present but empty
// gives an empty string, not nothing. xmlNodeGetContent returns a copy that has to be released
// with xmlFree.
std::optional<std::string> attribute(const xmlNode* n, const char* name) {
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), name) != 0) continue;
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
        if (!value) return std::string();
        std::string out(reinterpret_cast<const char*>(value));
        xmlFree(value);
        return out;
    }
    return std::nullopt;
}

// A length in user units, or a share of `whole` for a percentage; nothing when unreadable.
std::optional<double> length(const std::optional<std::string>& text, double whole) {
    // Against a whole of 800, "50%" gives 400; "12px" gives 12, as text after the number other
    // than a percent sign is not read. A negative length counts by its size, so it cannot lower a
    // sum.
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || !std::isfinite(v)) return std::nullopt;
    if (*end == '%') return std::abs(v) / 100 * whole;
    return std::abs(v);
}

// The id named by "#id" or "url(#id)" inside a text, or "".
std::string namedId(const std::string& text) {
    const size_t hash = text.find('#');
    if (hash == std::string::npos) return "";
    // For "url(#a)" the "#" is at 4 and the ")" at 6, which leaves "a"; a plain "#a" has no end
    // mark and is taken to the end of the text.
    const size_t end = text.find_first_of(")'\" ;", hash + 1);
    return text.substr(hash + 1, end == std::string::npos ? std::string::npos : end - hash - 1);
}

class Measure {
  public:
    explicit Measure(xmlNode* root) : root_(root) {
        collect(root);
        const auto viewBox = attribute(root, "viewBox");
        double vw = 0, vh = 0;
        if (viewBox) {
            std::istringstream in(*viewBox);
            double x = 0, y = 0;
            char comma = 0;
            if (!(in >> x >> vw >> vh)) {
                std::istringstream commas(*viewBox);
                commas >> x >> comma >> y >> comma >> vw >> comma >> vh;
            }
        }
        docW_ = length(attribute(root, "width"), vw).value_or(vw);
        docH_ = length(attribute(root, "height"), vh).value_or(vh);
        // Both sizes must end up above zero: percentages and elements without a size of their own
        // are measured against them.
        if (docW_ <= 0) docW_ = vw > 0 ? vw : 1000;
        if (docH_ <= 0) docH_ = vh > 0 ? vh : 1000;
    }

    ArtComplexity result() {
        ArtComplexity c;
        c.elements = elements_;
        const Cost total = cost(root_);
        // What is drawn once is already in elements_, so only the surplus counts: a root, a group
        // and one use of that group draw 1 + 1 + 2 = 4 for 3 elements, which makes 1 reference.
        // The contents of unused definitions are counted but not drawn, which can take the
        // difference below zero.
        c.references = std::max(0.0, total.drawn - static_cast<double>(elements_));
        c.filterArea = total.filterArea;
        c.tooDeep = tooDeep_;
        return c;
    }

  private:
    // These are doubles because nested references multiply: 20 levels of ten uses each come to
    // about 1e20, more than a 64-bit integer holds.
    struct Cost {
        double drawn = 0;
        double filterArea = 0;
    };

    void collect(xmlNode* n) {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            ++elements_;
            // When an id is repeated, emplace keeps the first element that had it.
            if (auto id = attribute(n, "id")) ids_.emplace(*id, n);
            collect(n->children);
        }
    }

    xmlNode* referenced(const xmlNode* n) const {
        // "href" matches xlink:href too: libxml2 keeps a declared prefix apart from the name.
        auto href = attribute(n, "href");
        // A prefix that was not declared stays part of the name, hence the second lookup. Only
        // references into the same document are followed.
        if (!href) href = attribute(n, "xlink:href");
        if (!href || href->empty() || (*href)[0] != '#') return nullptr;
        auto it = ids_.find(href->substr(1));
        return it == ids_.end() ? nullptr : it->second;
    }

    std::optional<std::string> filterOf(const xmlNode* n) const {
        if (auto f = attribute(n, "filter"); f && f->find("url(") != std::string::npos) return f;
        if (auto style = attribute(n, "style")) {
            const size_t at = style->find("filter");
            if (at != std::string::npos && style->find("url(", at) != std::string::npos) {
                // The text is cut from "filter" on so that namedId does not pick up an earlier
                // "#": "fill:#fff;filter:url(#b)" leads to "b".
                return style->substr(at);
            }
        }
        return std::nullopt;
    }

    // The filter region of an element: the filter's width and height, in user units or as a
    // share (120 % unless said) of the element's own size, or of the picture's.
    double filterRegion(const xmlNode* element, const std::string& use) const {
        double w = length(attribute(element, "width"), docW_).value_or(0);
        double h = length(attribute(element, "height"), docH_).value_or(0);
        if (w <= 0 || h <= 0) {
            const auto r = length(attribute(element, "r"), docW_);
            const auto rx = length(attribute(element, "rx"), docW_);
            const auto ry = length(attribute(element, "ry"), docH_);
            // A circle or ellipse is measured by its bounding box: r = 10 gives 20 x 20.
            if (r) w = h = 2 * *r;
            if (rx && ry) {
                w = 2 * *rx;
                h = 2 * *ry;
            }
        }
        if (w <= 0 || h <= 0) {
            w = docW_;
            h = docH_;
        }
        const auto it = ids_.find(namedId(use));
        // A filter name that no element has gets the default region: an element of 100 x 50 counts
        // 120 * 60 = 7200.
        if (it == ids_.end()) return 1.2 * w * 1.2 * h;
        const xmlNode* filter = it->second;
        if (attribute(filter, "filterUnits").value_or("") == "userSpaceOnUse") {
            return length(attribute(filter, "width"), docW_).value_or(1.2 * docW_) *
                   length(attribute(filter, "height"), docH_).value_or(1.2 * docH_);
        }
        const auto share = [](const std::optional<std::string>& text) {
            if (!text) return 1.2;
            char* end = nullptr;
            const double v = std::abs(std::strtod(text->c_str(), &end));
            // "150%" and "1.5" both stand for one and a half times the element's size.
            return end && *end == '%' ? v / 100 : v;
        };
        return share(attribute(filter, "width")) * w * share(attribute(filter, "height")) * h;
    }

    // What drawing the element costs, its children and what it references multiplied in.
    Cost cost(xmlNode* n, int depth = 0) {
        // An element is worked out once and then looked up, so nested references multiply the
        // result but not the time it takes to find it.
        if (auto it = memo_.find(n); it != memo_.end()) return it->second;
        if (depth > kMaxDepth) {
            // What lies deeper goes uncounted and the sums come out too low, so this flag has to
            // put the picture over budget on its own.
            tooDeep_ = true;
            return Cost{};
        }
        memo_[n] = Cost{1, 0};  // a reference cycle counts once (the renderer refuses it)
        Cost c{1, 0};
        if (auto f = filterOf(n)) c.filterArea += filterRegion(n, *f);
        const auto add = [&c](const Cost& more) {
            c.drawn += more.drawn;
            c.filterArea += more.filterArea;
        };
        for (xmlNode* child = n->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE) continue;
            // What is only drawn where it is referenced costs nothing where it is written.
            if (drawnOnlyByReference(child)) {
                // The 1 matches the count elements_ holds for this element; its contents are added
                // where something references it.
                c.drawn += 1;
                continue;
            }
            add(cost(child, depth + 1));
        }
        if (xmlNode* target = referenced(n); target && target != n) add(cost(target, depth + 1));
        for (const char* paint : kPaintReferences) {
            const auto value = attribute(n, paint);
            if (!value || value->find("url(") == std::string::npos) continue;
            if (auto it = ids_.find(namedId(*value)); it != ids_.end() && it->second != n) {
                add(cost(it->second, depth + 1));
            }
        }
        // The full cost replaces the provisional entry, so later references to this element add
        // all of it.
        memo_[n] = c;
        return c;
    }

    static constexpr int kMaxDepth = 1000;
    // Attributes that draw another element where they stand (the filter is counted by area).
    static constexpr const char* kPaintReferences[] = {
        "fill", "stroke", "clip-path", "mask", "marker-start", "marker-mid", "marker-end"};

    static bool drawnOnlyByReference(const xmlNode* n) {
        static constexpr std::string_view kKinds[] = {"defs",   "symbol",         "clipPath",
                                                      "mask",   "pattern",        "marker",
                                                      "filter", "linearGradient", "radialGradient"};
        const std::string_view name = reinterpret_cast<const char*>(n->name);
        return std::find(std::begin(kKinds), std::end(kKinds), name) != std::end(kKinds);
    }

    // The node pointers here and in the maps belong to the document, which must outlive this
    // object.
    xmlNode* root_;
    bool tooDeep_ = false;
    size_t elements_ = 0;
    double docW_ = 0, docH_ = 0;
    std::map<std::string, xmlNode*, std::less<>> ids_;
    std::map<const xmlNode*, Cost> memo_;
};

std::string count(double n) {
    std::ostringstream out;
    // The default format would write 10000000 as 1e+07.
    out.precision(0);
    out << std::fixed << n;
    return out.str();
}

}  // namespace

std::optional<ArtComplexity> measureArt(std::span<const uint8_t> svg) {
    // No network, no entity substitution: the file is read as it is written.
    std::unique_ptr<xmlDoc, DocFree> doc(xmlReadMemory(
        reinterpret_cast<const char*>(svg.data()), static_cast<int>(svg.size()), "art.svg", nullptr,
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) return std::nullopt;
    return Measure(root).result();
}

std::optional<std::string> overArtBudget(std::span<const uint8_t> svg, const ArtBudget& budget) {
    const auto c = measureArt(svg);
    if (!c) return std::nullopt;
    std::string over;
    const auto add = [&over](const std::string& what) {
        over += (over.empty() ? "" : ", ") + what;
    };
    if (c->tooDeep) add("references or elements nested too deep to draw");
    // A value equal to its limit still passes. Each excess is added to the same message, so one
    // refusal names them together.
    if (c->elements > budget.elements) {
        add(std::to_string(c->elements) + " elements (at most " + std::to_string(budget.elements) +
            ")");
    }
    if (c->references > budget.references) {
        add(count(c->references) + " elements drawn through references (at most " +
            count(budget.references) + ")");
    }
    if (c->filterArea > budget.filterArea) {
        add(count(c->filterArea) + " pixels of filter area (at most " + count(budget.filterArea) +
            ")");
    }
    if (over.empty()) return std::nullopt;
    return "the picture is over the complexity budget: " + over;
}

}  // namespace engine
