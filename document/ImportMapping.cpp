/*
 * Turns a parsed graph into the routers and links of a network. The ids are indexed first, then
 * names are made unique and places settled, and only then are routers and links added, because
 * building looks up what the earlier steps stored under each node's index. A record that cannot be
 * fitted throws a Refusal from wherever it is found, and MapImportedGraph turns that into a failed
 * result and an empty network. Adjustments that do not stop the import are counted along the way,
 * and the counters become the lines of the summary.
 */
#include "ImportMapping.h"

#include "BoxPlacer.h"
#include "Utf8Text.h"

#include "model/LinkException.h"
#include "model/Network.h"
#include "model/RouterException.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// Counted in characters of the finished name, so the number added to a repeated name has to fit
// within it too.
constexpr std::size_t kMaxNameLength = 1024;
// The widest of the projected networks, and the margin around every placed network.
constexpr double kGeoWidth = 2000;
constexpr int kMargin = 60;
// The editor's link dialogs take distances and speeds up to these.
constexpr int kDialogDistance = 10000;
constexpr int kDialogSpeed = 1000000;
// How many renamed routers the summary names.
constexpr std::size_t kNamesShown = 10;

// The context has to match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation. With n left at -1 Qt leaves %n alone; any other n replaces %n and selects the
// plural form.
QString T(const char* text, int n = -1)
{
    return QCoreApplication::translate("NetworkImport", text, nullptr, n);
}

// Thrown to abandon the import from any depth of the mapping; it carries the finished message for
// the user.
struct Refusal {
    std::string message;
};

// Callers rely on this not returning: after a failed test they go on to dereference the optional
// they tested. The index counts from 0 and is shown from 1, so index 2 reads as node 3.
[[noreturn]] void Refuse(const char* kind, std::size_t index, const ImportPlace& place,
                         const QString& why)
{
    throw Refusal{DescribeRecord(kind, index, place) + ": " + why.toStdString()};
}

QString Quoted(std::string_view utf8)
{
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(utf8.data(), utf8.size()));
}

// Letters that carry more than an accent and do not come apart under decomposition.
const char* PlainLetters(char16_t c)
{
    switch (c) {
    case u'\u00C6':
        return "AE";
    case u'\u00E6':
        return "ae";
    case u'\u00D8':
        return "O";
    case u'\u00F8':
        return "o";
    case u'\u00DF':
        return "ss";
    case u'\u00D0':
    case u'\u0110':
        return "D";
    case u'\u00F0':
    case u'\u0111':
        return "d";
    case u'\u00DE':
        return "TH";
    case u'\u00FE':
        return "th";
    case u'\u0126':
        return "H";
    case u'\u0127':
        return "h";
    case u'\u0131':
        return "i";
    case u'\u0141':
        return "L";
    case u'\u0142':
        return "l";
    case u'\u0152':
        return "OE";
    case u'\u0153':
        return "oe";
    // Null tells FitRouterName that the character has no plain form, and a space takes its place.
    default:
        return nullptr;
    }
}

// Plain ASCII ranges rather than isalnum, whose answer depends on the locale and which is
// undefined for negative char values. The space is left to the callers, since they treat it
// differently.
bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Text that passes is pure ASCII, so its UTF-8 bytes can serve as the network's text without
// conversion. Leading, trailing and repeated spaces pass as well.
bool IsRouterName(std::string_view text)
{
    return text.size() <= kMaxNameLength && std::all_of(text.begin(), text.end(), [](char c) {
               return c == ' ' || IsNameCharacter(c);
           });
}

std::optional<int> ToInt(double value)
{
    const double rounded = std::round(value);
    // The range is tested on the rounded double before the cast, because casting a double that
    // does not fit an int is undefined. 2147483647.4 still fits, 2147483647.6 does not.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

// The bits per second of a speed unit: "", "k", "M", "G", "T", alone or followed by
// "bps" or "bit/s".
std::optional<double> UnitInBits(std::string_view unit)
{
    // At most one tail is cut, and what remains must be a single prefix letter or nothing:
    // "Mbit/s" leaves "M" and gives 1e6, "bps" leaves nothing and gives 1. Case matters except for
    // k, so "m" is refused.
    for (const std::string_view tail : {"bps", "bit/s", "b/s"}) {
        if (unit.size() >= tail.size() && unit.ends_with(tail)) {
            unit.remove_suffix(tail.size());
            break;
        }
    }
    if (unit.empty())
        return 1.0;
    if (unit.size() == 1) {
        switch (unit[0]) {
        case 'k':
        case 'K':
            return 1e3;
        case 'M':
            return 1e6;
        case 'G':
            return 1e9;
        case 'T':
            return 1e12;
        default:
            break;
        }
    }
    return std::nullopt;
}

// Nodes in rows below whatever is placed already, for imports without a layout.
std::vector<LayoutPoint> RowsLayout(const LayoutInput& input)
{
    std::vector<LayoutPoint> out(input.fixed.size());
    // The extreme values double as marks for "no fixed node seen", which the start of the rows is
    // chosen by below.
    int bottom = std::numeric_limits<int>::min();
    int left = std::numeric_limits<int>::max();
    std::size_t loose = 0;
    for (const auto& fixed : input.fixed) {
        if (fixed) {
            bottom = std::max(bottom, fixed->y);
            left = std::min(left, fixed->x);
        } else {
            ++loose;
        }
    }
    // Three box widths from centre to centre, by the larger side of the box: half sizes of 19 give
    // 3 * 39 = 117 pixels.
    const int step = 3 * (2 * std::max(input.halfWidth, input.halfHeight) + 1);
    const int top = bottom == std::numeric_limits<int>::min() ? kMargin : bottom + step;
    if (left == std::numeric_limits<int>::max())
        left = kMargin;
    // A roughly square block: 5 loose nodes get 3 columns, so the fifth (k = 4) lands in column 1
    // of row 1, counting from 0. With no loose node this is 0, but then the division below is not
    // reached.
    const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(double(loose))));
    std::size_t k = 0;
    for (std::size_t i = 0; i < input.fixed.size(); ++i) {
        if (input.fixed[i]) {
            out[i] = *input.fixed[i];
            continue;
        }
        out[i] = {left + static_cast<int>(k % columns) * step,
                  top + static_cast<int>(k / columns) * step};
        // Counts loose nodes only, so fixed nodes leave no gaps in the rows.
        ++k;
    }
    return out;
}

// Good for a single Run: a second one would find every id in m_index already and refuse the first
// node as a duplicate. The graph, the options and the network are held by reference and must
// outlive it.
class Mapper {
public:
    Mapper(const ImportedGraph& graph, const ImportOptions& options, Network& network)
        : m_graph(graph), m_options(options), m_network(network)
    {
        // Without a box from the caller the standard one sets the spacing, so the half sizes are
        // known before any node is placed.
        const RouterBoxSource& box = options.box ? *options.box : FixedRouterBox::Standard();
        m_halfWidth = box.RouterHalfWidth();
        m_halfHeight = box.RouterHalfHeight();
    }

    std::vector<std::string> Run()
    {
        // Has to come first, since placing and building both find the ends of links through the
        // index.
        IndexIds();
        MakeNames();
        Place();
        Build();
        return Summary();
    }

private:
    void IndexIds()
    {
        for (std::size_t i = 0; i < m_graph.nodes.size(); ++i) {
            // The first node keeps the id; the message names both nodes, the earlier one by its
            // stored index plus 1.
            const auto [it, added] = m_index.emplace(m_graph.nodes[i].id, i);
            if (!added) {
                Refuse("node", i, m_graph.nodes[i].place,
                       T(QT_TRANSLATE_NOOP("NetworkImport", "the id %1 is also the id of node %2"))
                           .arg(Quoted(m_graph.nodes[i].id))
                           .arg(it->second + 1));
            }
        }
    }

    void MakeNames()
    {
        const std::size_t n = m_graph.nodes.size();
        std::vector<std::string> base(n);
        // Points at the text each name was made from, inside the graph, so that the last step can
        // tell whether the user would see a difference.
        std::vector<const std::string*> source(n);
        std::unordered_map<std::string, std::size_t> firstHolder;
        for (std::size_t i = 0; i < n; ++i) {
            const ImportedNode& node = m_graph.nodes[i];
            source[i] = node.label        ? &*node.label
                        : node.name       ? &*node.name
                        : node.shownLabel ? &*node.shownLabel
                                          : &node.id;
            // A name the network takes as it is stays as it is, spaces and all.
            if (IsRouterName(*source[i])) {
                base[i] = *source[i];
            } else {
                // A label with nothing usable in it, such as one made of punctuation, gives way to
                // the id, and an id that yields nothing either gives way to a numbered name: the
                // third node becomes "Router 3".
                base[i] = FitRouterName(*source[i]);
                if (base[i].empty() && source[i] != &node.id)
                    base[i] = FitRouterName(node.id);
                if (base[i].empty())
                    base[i] = "Router " + std::to_string(i + 1);
            }
            firstHolder.emplace(base[i], i);
        }
        // All unnumbered names are reserved before any number is handed out, so a generated name
        // cannot take one that a later node brings itself. With "A", "A", "A 2" the second node
        // finds "A 2" taken and becomes "A 3".
        std::unordered_set<std::string> taken;
        for (const auto& [name, holder] : firstHolder)
            taken.insert(name);
        m_names.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (firstHolder[base[i]] == i) {
                m_names[i] = base[i];
            } else {
                for (std::size_t k = 2;; ++k) {
                    const std::string suffix = " " + std::to_string(k);
                    // The base is shortened to make room for the suffix: a base of 1024 characters
                    // is cut to 1022 before " 2" is added. Spaces left at the cut are removed so
                    // that the suffix brings the only one.
                    std::string name = base[i].substr(
                        0, kMaxNameLength - std::min(kMaxNameLength, suffix.size()));
                    while (!name.empty() && name.back() == ' ')
                        name.pop_back();
                    name += suffix;
                    if (taken.insert(name).second) {
                        m_names[i] = std::move(name);
                        break;
                    }
                }
            }
            // Compared in UTF-8, the encoding of the source. This catches fitted, numbered and
            // substituted names alike, and a substituted name is listed against the label it
            // replaced, not against the id.
            if (AnsiToUtf8(m_names[i]) != *source[i])
                m_renamed.emplace_back(*source[i], m_names[i]);
        }
    }

    void Place()
    {
        const std::size_t n = m_graph.nodes.size();
        m_places.resize(n);
        std::vector<std::optional<LayoutPoint>> wished(n);
        std::vector<std::size_t> geographic;
        for (std::size_t i = 0; i < n; ++i) {
            const ImportedNode& node = m_graph.nodes[i];
            // The three pairs are checked before one is chosen, so half a pair fails the import
            // even where another pair would have been used. Distance depends on this as well: it
            // tests only the latitude before reading the longitude.
            if (node.x.has_value() != node.y.has_value())
                Refuse(
                    "node", i, node.place,
                    T(QT_TRANSLATE_NOOP("NetworkImport", "the position has only one coordinate")));
            if (node.drawnX.has_value() != node.drawnY.has_value())
                Refuse("node", i, node.place,
                       T(QT_TRANSLATE_NOOP("NetworkImport",
                                           "the drawn position has only one coordinate")));
            if (node.latitude.has_value() != node.longitude.has_value())
                Refuse("node", i, node.place,
                       T(QT_TRANSLATE_NOOP("NetworkImport",
                                           "the position has only one of latitude and "
                                           "longitude")));
            // Explicit x and y win over the drawn position, and either wins over latitude and
            // longitude. The pairs are not mixed: both coordinates come from the same one.
            if (node.x || node.drawnX) {
                const std::optional<int> x = ToInt(node.x ? *node.x : *node.drawnX);
                const std::optional<int> y = ToInt(node.x ? *node.y : *node.drawnY);
                if (!x || !y)
                    Refuse(
                        "node", i, node.place,
                        T(QT_TRANSLATE_NOOP("NetworkImport",
                                            "the position lies outside the canvas (-2147483648 to "
                                            "2147483647)")));
                wished[i] = LayoutPoint{*x, *y};
            } else if (node.latitude) {
                // Written as a negated "within" so that a NaN, for which every comparison is
                // false, is refused too.
                if (!(std::abs(*node.latitude) <= 90) || !(std::abs(*node.longitude) <= 180))
                    Refuse("node", i, node.place,
                           T(QT_TRANSLATE_NOOP(
                               "NetworkImport",
                               "latitude must lie within -90 to 90 and longitude within -180 "
                               "to 180")));
                geographic.push_back(i);
            }
        }
        // Runs once all geographic nodes are known, because the scale depends on the whole set.
        Project(geographic, wished);

        BoxPlacer placer;
        const int apartX = 2 * m_halfWidth;
        const int apartY = 2 * m_halfHeight;
        // Places the file gave in pixels move only where the network would refuse them;
        // projected ones are kept wholly apart.
        for (int pass = 0; pass < 2; ++pass) {
            // Pixel places go in during the first pass, so they claim their spots before the
            // projected ones, which then have to fit around them.
            for (std::size_t i = 0; i < n; ++i) {
                const ImportedNode& node = m_graph.nodes[i];
                if (!wished[i] || (pass == 0) != (node.x || node.drawnX))
                    continue;
                const bool pixels = pass == 0;
                m_places[i] = placer.Place(*wished[i], pixels ? m_halfWidth : apartX,
                                           pixels ? m_halfHeight : apartY);
                if (*m_places[i] != *wished[i])
                    ++m_movedApart;
            }
        }

        // The layout is asked for only when some node is still without a place. A graph without
        // nodes leaves here as well.
        if (std::all_of(m_places.begin(), m_places.end(), [](const auto& p) { return p; }))
            return;
        LayoutInput input;
        input.fixed = m_places;
        input.halfWidth = m_halfWidth;
        input.halfHeight = m_halfHeight;
        for (const ImportedLink& link : m_graph.links) {
            const auto a = m_index.find(link.source);
            const auto b = m_index.find(link.target);
            // A link to an unknown id is passed over here because Build refuses it later with its
            // place. Self links say nothing about a layout; parallel links are passed on as they
            // are.
            if (a != m_index.end() && b != m_index.end() && a->second != b->second)
                input.links.emplace_back(static_cast<int>(a->second), static_cast<int>(b->second));
        }
        std::vector<LayoutPoint> laid =
            m_options.layout ? m_options.layout(input) : RowsLayout(input);
        // The result is read by node index, fixed nodes included, so a layout that returns any
        // other number of points is discarded for the rows.
        if (laid.size() != n)
            laid = RowsLayout(input);
        for (std::size_t i = 0; i < n; ++i) {
            if (m_places[i])
                continue;
            // The same placer still holds the earlier nodes, so a laid out node is also kept apart
            // from those. Nodes with a place keep it, whatever the layout returned for them.
            m_places[i] = placer.Place(laid[i], apartX, apartY);
            ++m_laidOut;
        }
    }

    void Project(const std::vector<std::size_t>& nodes,
                 std::vector<std::optional<LayoutPoint>>& wished) const
    {
        if (nodes.empty())
            return;
        double south = 90;
        double north = -90;
        for (const std::size_t i : nodes) {
            south = std::min(south, *m_graph.nodes[i].latitude);
            north = std::max(north, *m_graph.nodes[i].latitude);
        }
        // A degree of longitude shrinks with the cosine of the latitude. For nodes from 50 to 70
        // degrees the middle is 60 and the factor 0.5, so 10 degrees of longitude become as wide
        // as 5 of latitude.
        const double stretch = std::cos((south + north) / 2 * std::numbers::pi / 180);
        std::vector<std::pair<double, double>> flat;
        double left = std::numeric_limits<double>::max();
        double top = std::numeric_limits<double>::max();
        double right = std::numeric_limits<double>::lowest();
        double bottom = std::numeric_limits<double>::lowest();
        for (const std::size_t i : nodes) {
            const double x = *m_graph.nodes[i].longitude * stretch;
            // Negated because y grows downwards on the canvas while latitude grows to the north.
            const double y = -*m_graph.nodes[i].latitude;
            flat.emplace_back(x, y);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // One scale for both axes keeps the proportions, and the longer side fills the width: an
        // extent of 20 gives 100 pixels per degree. A single place, or several equal ones, has
        // extent 0; the scale of 1 avoids the division and puts them at (60, 60).
        const double extent = std::max(right - left, bottom - top);
        const double scale = extent > 0 ? kGeoWidth / extent : 1;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            wished[nodes[k]] = LayoutPoint{
                kMargin + static_cast<int>(std::lround((flat[k].first - left) * scale)),
                kMargin + static_cast<int>(std::lround((flat[k].second - top) * scale))};
        }
    }

    void Build()
    {
        m_network.Reserve(static_cast<int>(m_graph.nodes.size()));
        // Indexed like the graph's nodes, so the indices that End returns lead straight to the
        // routers.
        std::vector<Router*> routers(m_graph.nodes.size());
        for (std::size_t i = 0; i < m_graph.nodes.size(); ++i) {
            try {
                routers[i] = m_network.AddRouter(m_names[i], m_places[i]->x, m_places[i]->y);
            } catch (const RouterException& e) {
                // The network has the last word on a name or place; its objection is reported like
                // any other refused record.
                Refuse("node", i, m_graph.nodes[i].place, QString::fromLatin1(e.GetMessageText()));
            }
        }
        std::set<std::pair<std::size_t, std::size_t>> joined;
        for (std::size_t i = 0; i < m_graph.links.size(); ++i) {
            const ImportedLink& link = m_graph.links[i];
            // Both ends are resolved before a link can be dropped, so a link to an unknown id
            // always fails the import.
            const std::size_t a = End(i, link.source);
            const std::size_t b = End(i, link.target);
            if (a == b) {
                ++m_selfLinks;
                continue;
            }
            // The smaller index goes first, so a link from 3 to 1 meets an earlier one from 1 to
            // 3. A dropped link's distance and speed are not looked at: they can neither fail the
            // import nor add to the counters.
            if (!joined.emplace(std::min(a, b), std::max(a, b)).second) {
                ++m_parallelLinks;
                continue;
            }
            const int distance = Distance(i, a, b);
            const int speed = Speed(i);
            // The link is added with these values all the same; the count only feeds a note in the
            // summary.
            if (distance < 0 || distance > kDialogDistance || speed > kDialogSpeed)
                ++m_beyondDialogs;
            try {
                m_network.m_links.AddLink(routers[a], routers[b], speed, distance);
            } catch (const LinkException& e) {
                Refuse("link", i, link.place, QString::fromLatin1(e.GetMessageText()));
            }
        }
    }

    std::size_t End(std::size_t i, const std::string& id) const
    {
        const auto it = m_index.find(id);
        if (it == m_index.end())
            Refuse("link", i, m_graph.links[i].place,
                   T(QT_TRANSLATE_NOOP("NetworkImport", "no node has the id %1")).arg(Quoted(id)));
        return it->second;
    }

    // A value for the network: rounded, and at most the largest the network holds.
    int Fitted(double value, int& clamped) const
    {
        const double rounded = std::round(value);
        // Only the upper end is handled here. Callers must have dealt with values below the range
        // of int, because the cast would be undefined for them. The counter is the caller's, so
        // distances and speeds are reported apart.
        if (rounded > std::numeric_limits<int>::max()) {
            ++clamped;
            return std::numeric_limits<int>::max();
        }
        return static_cast<int>(rounded);
    }

    int Distance(std::size_t i, std::size_t a, std::size_t b)
    {
        const ImportedLink& link = m_graph.links[i];
        if (link.distanceKm) {
            // Negative distances are the network's to hold, as loading takes them.
            if (std::round(*link.distanceKm) < std::numeric_limits<int>::min()) {
                ++m_distancesClamped;
                return std::numeric_limits<int>::min();
            }
            return Fitted(*link.distanceKm, m_distancesClamped);
        }
        const ImportedNode& p = m_graph.nodes[a];
        const ImportedNode& q = m_graph.nodes[b];
        if (p.latitude && q.latitude) {
            ++m_distancesComputed;
            // At most half the Earth's circumference, about 20015 km, so it cannot overflow,
            // though it can exceed what the link dialogs take.
            return Fitted(GreatCircleKm(*p.latitude, *p.longitude, *q.latitude, *q.longitude),
                          m_distancesClamped);
        }
        ++m_defaultDistances;
        return m_options.defaultDistance;
    }

    int Speed(std::size_t i)
    {
        const ImportedLink& link = m_graph.links[i];
        double kbps = 0;
        // The first form present decides and the others are ignored. Raw bits of 64000 give 64
        // kbps, and 2.5 with unit "G" gives 2.5 * 1e9 / 1000 = 2500000 kbps.
        if (link.speedKbps) {
            kbps = *link.speedKbps;
        } else if (link.speedBitsPerSecond) {
            kbps = *link.speedBitsPerSecond / 1000;
            ++m_speedsConverted;
        } else if (link.speedInUnits) {
            const std::optional<double> unit = UnitInBits(link.speedUnit);
            if (!unit)
                Refuse("link", i, link.place,
                       T(QT_TRANSLATE_NOOP("NetworkImport",
                                           "the speed unit %1 is not one of k, M, G or T"))
                           .arg(Quoted(link.speedUnit)));
            kbps = *link.speedInUnits * *unit / 1000;
            ++m_speedsConverted;
        } else {
            ++m_defaultSpeeds;
            return m_options.defaultSpeed;
        }
        // The negated test also catches NaN, and the second one a product with the unit that
        // overflowed to infinity.
        if (!(kbps > 0) || std::isinf(kbps))
            Refuse("link", i, link.place,
                   T(QT_TRANSLATE_NOOP("NetworkImport", "the speed must be a number above 0")));
        // Very slow links would round to 0. A speed of 0.4 is raised to 1 and counted, while 0.5
        // rounds to 1 by itself and is not.
        if (std::round(kbps) < 1) {
            ++m_speedsRaised;
            return 1;
        }
        return Fitted(kbps, m_speedsClamped);
    }

    std::vector<std::string> Summary() const
    {
        std::vector<QString> lines;
        // A count of 0 adds no line, so the summary mentions only what happened.
        const auto add = [&](int count, const char* text) {
            if (count > 0)
                lines.push_back(T(text, count));
        };
        lines.push_back(T(QT_TRANSLATE_NOOP("NetworkImport", "%1 routers and %2 links imported."))
                            .arg(m_network.GetCount())
                            .arg(m_network.m_links.GetCount()));
        if (!m_renamed.empty()) {
            lines.push_back(
                T(QT_TRANSLATE_N_NOOP("NetworkImport",
                                      "%n router name(s) changed to fit the rules for names:"),
                  static_cast<int>(m_renamed.size())));
            for (std::size_t k = 0; k < std::min(kNamesShown, m_renamed.size()); ++k) {
                lines.push_back(T(QT_TRANSLATE_NOOP("NetworkImport", "  %1 became %2"))
                                    .arg(Quoted(m_renamed[k].first))
                                    .arg(Quoted(AnsiToUtf8(m_renamed[k].second))));
            }
            if (m_renamed.size() > kNamesShown) {
                lines.push_back(T(QT_TRANSLATE_N_NOOP("NetworkImport", "  and %n more"),
                                  static_cast<int>(m_renamed.size() - kNamesShown)));
            }
        }
        add(m_movedApart, "%n router(s) moved apart from routers in the same place.");
        add(m_laidOut, "%n router(s) without a position placed by the automatic layout.");
        add(m_parallelLinks, "%n parallel link(s) merged into the first link between the same "
                             "routers.");
        add(m_selfLinks, "%n self link(s) dropped.");
        add(m_distancesComputed, "%n distance(s) computed from the coordinates of the ends.");
        if (m_defaultDistances > 0) {
            lines.push_back(
                T(QT_TRANSLATE_N_NOOP("NetworkImport",
                                      "%n link(s) without a distance given the default of %1 km."),
                  m_defaultDistances)
                    .arg(m_options.defaultDistance));
        }
        add(m_speedsConverted, "%n speed(s) converted from bit/s to kbps.");
        if (m_defaultSpeeds > 0) {
            lines.push_back(
                T(QT_TRANSLATE_N_NOOP("NetworkImport",
                                      "%n link(s) without a speed given the default of %1 kbps."),
                  m_defaultSpeeds)
                    .arg(m_options.defaultSpeed));
        }
        add(m_speedsRaised, "%n speed(s) below 1 kbps raised to 1 kbps.");
        add(m_speedsClamped, "%n speed(s) above 2147483647 kbps lowered to 2147483647 kbps.");
        add(m_distancesClamped, "%n distance(s) beyond -2147483648 to 2147483647 km set to the "
                                "nearest end of that range.");
        // One line means that nothing but the totals was reported. This has to be decided before
        // the note on the dialogs' ranges, which concerns values that were kept unchanged.
        if (lines.size() == 1)
            lines.push_back(T(QT_TRANSLATE_NOOP("NetworkImport", "Nothing was changed.")));
        add(m_beyondDialogs, "%n link(s) kept with values beyond the link dialogs' ranges "
                             "(0 to 10000 km and 1 to 1000000 kbps).");
        std::vector<std::string> out;
        for (const QString& line : lines)
            out.push_back(line.toStdString());
        return out;
    }

    const ImportedGraph& m_graph;
    const ImportOptions& m_options;
    Network& m_network;
    // Half the size of a router's box in pixels; the constructor replaces these values.
    int m_halfWidth = 19;
    int m_halfHeight = 19;
    // From a node's id to its index in m_graph.nodes.
    std::unordered_map<std::string, std::size_t> m_index;
    std::vector<std::string> m_names;
    // Empty for a node until it is placed; Build dereferences every entry, so Place must have
    // filled them all.
    std::vector<std::optional<LayoutPoint>> m_places;
    // The source text in UTF-8 and the name given, in the network's text, in the order of the
    // nodes.
    std::vector<std::pair<std::string, std::string>> m_renamed;
    int m_movedApart = 0;
    int m_laidOut = 0;
    int m_selfLinks = 0;
    int m_parallelLinks = 0;
    int m_distancesComputed = 0;
    int m_defaultDistances = 0;
    int m_speedsConverted = 0;
    int m_defaultSpeeds = 0;
    int m_speedsRaised = 0;
    int m_speedsClamped = 0;
    int m_distancesClamped = 0;
    int m_beyondDialogs = 0;
};

} // namespace

std::string FitRouterName(std::string_view utf8)
{
    // Compatibility decomposition splits an accented letter into the letter and a combining mark,
    // which the loop skips, and takes ligatures apart: the single character "fi" becomes two
    // letters.
    const QString decomposed = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                                   .normalized(QString::NormalizationForm_KD);
    std::string name;
    bool space = false;
    // A space is only remembered, and written when another character follows. Leading spaces are
    // thus dropped, runs become one, and "a - b" becomes "a b".
    const auto put = [&](char c) {
        if (c == ' ') {
            space = !name.empty();
            return;
        }
        if (space)
            name.push_back(' ');
        space = false;
        name.push_back(c);
    };
    for (const QChar c : decomposed) {
        if (c.isMark())
            continue;
        const char16_t u = c.unicode();
        if (u < 0x80 && IsNameCharacter(static_cast<char>(u))) {
            put(static_cast<char>(u));
        } else if (const char* plain = PlainLetters(u)) {
            for (; *plain != '\0'; ++plain)
                put(*plain);
        } else {
            put(' ');
        }
        if (name.size() >= kMaxNameLength)
            break;
    }
    // One round can add several characters, so the name may overshoot the limit. With 1023
    // characters, a space and a letter it reaches 1025; the cut leaves the space last, and the
    // loop below removes it.
    name.resize(std::min(name.size(), kMaxNameLength));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2)
{
    constexpr double kEarthRadiusKm = 6371.0;
    constexpr double kRadians = std::numbers::pi / 180;
    const double dLat = (latitude2 - latitude1) * kRadians;
    const double dLon = (longitude2 - longitude1) * kRadians;
    // The haversine formula. From (0, 0) to (0, 90) h is 0.5 and the result about 10007.5 km.
    // Longitudes need no wrapping: 179 and -179 come out 2 degrees apart, because the squared sine
    // repeats.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitude1 * kRadians) * std::cos(latitude2 * kRadians) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root slightly above 1 for opposite points, where asin would return
    // NaN.
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

ImportResult MapImportedGraph(const ImportedGraph& graph, const ImportOptions& options,
                              Network& network)
{
    // The old contents go before anything is checked, so they are lost even when the import is
    // refused.
    network.RemoveAll();
    try {
        Mapper mapper(graph, options, network);
        ImportResult result;
        result.summary = mapper.Run();
        return result;
    } catch (const Refusal& refusal) {
        // The refusal may have come halfway through Build, with routers and links already added.
        network.RemoveAll();
        return {false, refusal.message, {}};
    }
}
