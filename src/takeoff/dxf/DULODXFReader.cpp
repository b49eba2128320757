#include "takeoff/dxf/DULODXFReader.h"

#include "takeoff/dxf/DULODXFFileCheck.h"

#include <dime/Input.h>
#include <dime/Layer.h>
#include <dime/Model.h>
#include <dime/entities/Arc.h>
#include <dime/entities/Circle.h>
#include <dime/entities/Entity.h>
#include <dime/entities/LWPolyline.h>
#include <dime/entities/Line.h>
#include <dime/entities/Polyline.h>
#include <dime/entities/Vertex.h>
#include <dime/sections/EntitiesSection.h>
#include <dime/sections/HeaderSection.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <locale.h>
#include <memory>
#include <numbers>
#include <unordered_map>

#ifdef _WIN32
#include "files/DULOFileSystem.h"

#include <clocale>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The text of a name from the file as UTF-8: as it is when it is UTF-8 already (R2007 and later
// write UTF-8), otherwise read as Windows-1252, the code page of most older drawings.
std::string utf8Name(const char *raw)
{
    if (raw == nullptr)
        return "0";
    const std::string_view text(raw);
    bool valid = true;
    for (std::size_t i = 0; i < text.size() && valid;) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2) ||
            (length == 4 && c > 0xF4)) {
            valid = false;
            break;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                valid = false;
        }
        i += length;
    }
    if (valid)
        return std::string(text);
    // The characters of 0x80 to 0x9F in Windows-1252; the rest of the upper half is Latin-1.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const char32_t code = c < 0x80 ? c : c < 0xA0 ? kHigh[c - 0x80] : c;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string foldedName(const std::string &name)
{
    std::string folded = name;
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// libdime reads numbers with the C library under the program's locale (a German desktop reads
// "10.5" as 10): the reading thread uses the C locale while it reads.
#ifdef _WIN32
// The C library of Windows has no locale to lend a thread: the thread is given a locale of its
// own, set to C, and handed back to the program's when libdime has read.
class CLocaleScope
{
public:
    CLocaleScope() : m_ownLocale(::_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
    {
        if (const char *current = std::setlocale(LC_ALL, nullptr))
            m_previous = current;
        std::setlocale(LC_ALL, "C");
    }
    ~CLocaleScope()
    {
        if (!m_previous.empty())
            std::setlocale(LC_ALL, m_previous.c_str());
        if (m_ownLocale == _ENABLE_PER_THREAD_LOCALE || m_ownLocale == _DISABLE_PER_THREAD_LOCALE)
            ::_configthreadlocale(m_ownLocale);
    }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    int m_ownLocale;
    std::string m_previous;
};
#else
class CLocaleScope
{
public:
    CLocaleScope()
    {
        static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (cLocale != static_cast<locale_t>(0))
            m_previous = ::uselocale(cLocale);
    }
    ~CLocaleScope()
    {
        if (m_previous != static_cast<locale_t>(0))
            ::uselocale(m_previous);
    }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t m_previous = static_cast<locale_t>(0);
};
#endif

// libdime keeps numbers as single-precision floats: 10972.8 (432" in millimetres) comes back as
// 10972.7998. The shortest decimal that reads back as the same float is what the file wrote
// when it wrote seven digits or fewer, as drawings in millimetres and feet and inches do, so
// the walls measure what they were drawn.
double widened(float value)
{
    // A whole number of a float's 24 bits is its own shortest decimal.
    const double exact = value;
    if (exact == std::trunc(exact) && std::fabs(exact) < 16777216.0)
        return exact;
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc())
        return value;
    // Digits of at most nine and a power of ten within 22 make a double in one correctly rounded
    // step, as the C library's reading of the text would; anything else is read by it.
    std::int64_t digits = 0;
    int count = 0;
    int exponent = 0;
    bool negative = false;
    const char *at = text;
    if (at < end && *at == '-') {
        negative = true;
        ++at;
    }
    for (; at < end && ((*at >= '0' && *at <= '9') || *at == '.'); ++at) {
        if (*at == '.') {
            for (const char *fraction = at + 1;
                 fraction < end && *fraction >= '0' && *fraction <= '9'; ++fraction)
                --exponent;
            continue;
        }
        digits = digits * 10 + (*at - '0');
        ++count;
    }
    if (at < end && *at == 'e') {
        int power = 0;
        const auto [powerEnd, powerError] =
            std::from_chars(at + (at[1] == '+' ? 2 : 1), end, power);
        if (powerError != std::errc() || powerEnd != end)
            count = 99;
        exponent += power;
    } else if (at != end) {
        count = 99;
    }
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (count <= 9 && exponent >= -22 && exponent <= 22) {
        const auto mantissa = static_cast<double>(digits);
        const double wide =
            exponent >= 0 ? mantissa * kPowers[exponent] : mantissa / kPowers[-exponent];
        return negative ? -wide : wide;
    }
    double wide = value;
    std::from_chars(text, end, wide);
    return wide;
}

// How an entity's own coordinates lie on the plan: its extrusion direction is the plan's up
// (as drawn), or down (a mirrored copy: x turns round and arcs run the other way), or neither.
enum class Lie { Up, Down, Tilted };

Lie lieOf(const dimeVec3f &extrusion)
{
    const double x = extrusion[0];
    const double y = extrusion[1];
    const double z = extrusion[2];
    if (std::fabs(x) > 1e-6 || std::fabs(y) > 1e-6 || std::fabs(z) < 1e-6)
        return Lie::Tilted;
    return z > 0 ? Lie::Up : Lie::Down;
}

struct Walker
{
    DULODXFDrawing &drawing;
    std::unordered_map<std::string, std::int32_t> layerByName;
    std::int64_t paperSpace = 0;
    const dimeLayer *lastLayer = nullptr;
    std::int32_t lastIndex = 0;

    std::int32_t layerOf(const dimeEntity &entity)
    {
        // Entities of a layer share its record: its name is made UTF-8 and looked up once.
        if (entity.getLayer() != nullptr && entity.getLayer() == lastLayer)
            return lastIndex;
        const std::int32_t index = layerNamed(entity.getLayerName());
        lastLayer = entity.getLayer();
        lastIndex = index;
        return index;
    }

    std::int32_t layerNamed(const char *raw)
    {
        const std::string name = utf8Name(raw);
        const std::string key = foldedName(name);
        if (const auto found = layerByName.find(key); found != layerByName.end())
            return found->second;
        const auto index = static_cast<std::int32_t>(drawing.layers.size());
        drawing.layers.push_back(DULODXFLayer{name, 0, 0, {}});
        layerByName.emplace(key, index);
        return index;
    }

    void other(std::int32_t layer, std::string kind, std::int64_t more = 1)
    {
        auto &others = drawing.layers[static_cast<std::size_t>(layer)].otherEntities;
        for (auto &[name, count] : others) {
            if (name == kind) {
                count += more;
                return;
            }
        }
        others.emplace_back(std::move(kind), more);
    }

    void add(std::int32_t layer, DULODXFShape shape, Lie lie)
    {
        if (lie == Lie::Down) {
            for (DULOFootprintPoint &point : shape.points) {
                point.x = -point.x;
                point.bulge = -point.bulge;
            }
        }
        // A point repeated on the spot starts no segment.
        std::vector<DULOFootprintPoint> &points = shape.points;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (kept > 0 && points[kept - 1].x == points[i].x &&
                points[kept - 1].y == points[i].y) {
                if (points[i].bulge != 0.0)
                    points[kept - 1].bulge = points[i].bulge;
                continue;
            }
            points[kept++] = points[i];
        }
        points.resize(kept);
        if (points.size() < 2) {
            other(layer, "a point drawn as a line");
            return;
        }
        // Numbers that overflowed on the way (the tangent of an arc's quarter) are no wall.
        for (const DULOFootprintPoint &point : points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.bulge)) {
                other(layer, shape.closed ? "a closed shape out of range" : "a shape out of range");
                return;
            }
        }
        shape.layer = layer;
        ++drawing.layers[static_cast<std::size_t>(layer)].shapeCount;
        drawing.shapes.push_back(std::move(shape));
    }

    static DULOFootprintPoint point(dxfdouble x, dxfdouble y, dxfdouble bulge = 0.0f)
    {
        DULOFootprintPoint p;
        p.x = widened(x);
        p.y = widened(y);
        p.bulge = std::isfinite(bulge) ? widened(bulge) : 0.0;
        return p;
    }

    // A point worked out from widened numbers (an arc's ends).
    static DULOFootprintPoint exactPoint(double x, double y, double bulge = 0.0)
    {
        DULOFootprintPoint p;
        p.x = x;
        p.y = y;
        p.bulge = bulge;
        return p;
    }

    void line(std::int32_t layer, const dimeLine &entity)
    {
        DULODXFShape shape;
        const dimeVec3f &from = entity.getCoords(0);
        const dimeVec3f &to = entity.getCoords(1);
        shape.points = {point(from[0], from[1]), point(to[0], to[1])};
        add(layer, std::move(shape), Lie::Up);
    }

    void lightweightPolyline(std::int32_t layer, const dimeLWPolyline &entity)
    {
        const Lie lie = lieOf(entity.getExtrusionDir());
        if (lie == Lie::Tilted) {
            other(layer, "LWPOLYLINE (not flat on the plan)");
            return;
        }
        const int count = entity.getNumVertices();
        const dxfdouble *xs = entity.getXCoords();
        const dxfdouble *ys = entity.getYCoords();
        const dxfdouble *bulges = entity.getBulges();
        if (count <= 0 || xs == nullptr || ys == nullptr) {
            other(layer, "LWPOLYLINE (no points)");
            return;
        }
        DULODXFShape shape;
        shape.closed = (entity.getFlags() & 1) != 0;
        for (int i = 0; i < count; ++i)
            shape.points.push_back(point(xs[i], ys[i], bulges != nullptr ? bulges[i] : 0.0f));
        add(layer, std::move(shape), lie);
    }

    void polyline(std::int32_t layer, dimePolyline &entity)
    {
        const int flags = entity.getFlags();
        if ((flags & (dimePolyline::IS_POLYFACE_MESH | dimePolyline::IS_POLYMESH_3D)) != 0) {
            other(layer, "POLYLINE (a mesh)");
            return;
        }
        // A 3D polyline is in the drawing's own coordinates; a plain one in those of its
        // extrusion, with bulges.
        const bool flat = (flags & dimePolyline::IS_POLYLINE_3D) == 0;
        const Lie lie = flat ? lieOf(entity.getExtrusionDir()) : Lie::Up;
        if (lie == Lie::Tilted) {
            other(layer, "POLYLINE (not flat on the plan)");
            return;
        }
        DULODXFShape shape;
        shape.closed = (flags & dimePolyline::CLOSED) != 0;
        for (int i = 0; i < entity.getNumCoordVertices(); ++i) {
            const dimeVertex *vertex = entity.getCoordVertex(i);
            if (vertex == nullptr)
                continue;
            // The frame of a spline-fitted polyline is not the wall; its fitted points are.
            if ((vertex->getFlags() & dimeVertex::FRAME_CONTROL_POINT) != 0)
                continue;
            dimeParam bulge;
            const bool curved = flat && vertex->getRecord(42, bulge);
            const dimeVec3f &at = vertex->getCoords();
            shape.points.push_back(point(at[0], at[1], curved ? bulge.double_data : 0.0));
        }
        if (shape.points.empty()) {
            other(layer, "POLYLINE (no points)");
            return;
        }
        add(layer, std::move(shape), lie);
    }

    void arc(std::int32_t layer, const dimeArc &entity)
    {
        const Lie lie = lieOf(entity.getExtrusionDir());
        const double radius = widened(entity.getRadius());
        if (lie == Lie::Tilted || !(radius > 0.0)) {
            other(layer, lie == Lie::Tilted ? "ARC (not flat on the plan)" : "ARC (no radius)");
            return;
        }
        dimeVec3f centerPoint;
        entity.getCenter(centerPoint);
        const double center[2] = {widened(centerPoint[0]), widened(centerPoint[1])};
        const double start = widened(entity.getStartAngle());
        double sweep = std::fmod(widened(entity.getEndAngle()) - start, 360.0);
        if (sweep <= 0.0)
            sweep += 360.0;
        if (sweep >= 360.0 - 1e-9 || sweep <= 1e-9) {
            circle(layer, center[0], center[1], radius, lie);
            return;
        }
        const double from = start * std::numbers::pi / 180.0;
        const double to = (start + sweep) * std::numbers::pi / 180.0;
        DULODXFShape shape;
        shape.points = {
            exactPoint(center[0] + radius * std::cos(from), center[1] + radius * std::sin(from),
                       std::tan(sweep * std::numbers::pi / 720.0)),
            exactPoint(center[0] + radius * std::cos(to), center[1] + radius * std::sin(to))};
        add(layer, std::move(shape), lie);
    }

    void circle(std::int32_t layer, double x, double y, double radius, Lie lie)
    {
        if (lie == Lie::Tilted || !(radius > 0.0)) {
            other(layer,
                  lie == Lie::Tilted ? "CIRCLE (not flat on the plan)" : "CIRCLE (no radius)");
            return;
        }
        DULODXFShape shape;
        shape.closed = true;
        shape.points = {exactPoint(x + radius, y, 1.0), exactPoint(x - radius, y, 1.0)};
        add(layer, std::move(shape), lie);
    }

    void entity(dimeEntity &entity)
    {
        if ((entity.getEntityFlags() & FLAG_PAPERSPACE) != 0) {
            ++paperSpace;
            return;
        }
        const std::int32_t layer = layerOf(entity);
        ++drawing.layers[static_cast<std::size_t>(layer)].entityCount;
        switch (entity.typeId()) {
        case dimeBase::dimeLineType:
            line(layer, static_cast<const dimeLine &>(entity));
            break;
        case dimeBase::dimeLWPolylineType:
            lightweightPolyline(layer, static_cast<const dimeLWPolyline &>(entity));
            break;
        case dimeBase::dimePolylineType:
            polyline(layer, static_cast<dimePolyline &>(entity));
            break;
        case dimeBase::dimeArcType:
            arc(layer, static_cast<const dimeArc &>(entity));
            break;
        case dimeBase::dimeCircleType: {
            const auto &circleEntity = static_cast<const dimeCircle &>(entity);
            circle(layer, widened(circleEntity.getCenter()[0]),
                   widened(circleEntity.getCenter()[1]), widened(circleEntity.getRadius()),
                   lieOf(circleEntity.getExtrusionDir()));
            break;
        }
        default: {
            const char *name = entity.getEntityName();
            other(layer, name != nullptr ? utf8Name(name) : std::string("an unnamed entity"));
            break;
        }
        }
    }
};

// Reads the model with libdime from the checked text in memory, so that what it reads is what
// was checked. Null when libdime cannot parse it.
std::unique_ptr<dimeModel> parse(std::string &bytes)
{
#ifdef _WIN32
    // The C library of Windows opens no stream on memory: the core's seam gives one.
    DULOFileSystem::ByteStream stream;
    if (DULOFileSystem::openByteStream(bytes, stream))
        return nullptr;
    std::FILE *file = stream.file();
#else
    std::FILE *file = ::fmemopen(bytes.data(), bytes.size(), "rb");
#endif
    if (file == nullptr)
        return nullptr;
    // libdime keeps its records in one pool per model, freed with it: without the pool it frees
    // what it keeps of some records with the wrong form of delete, and never frees the points of
    // lightweight polylines. The pool places records at four-byte boundaries, which x86-64 and
    // ARM64 read as any other (this file is built without the sanitizers' alignment check).
    auto model = std::make_unique<dimeModel>(true);
    // libdime does not free what it built of a file it then fails to parse (which is refused):
    // the leak checker of a sanitized build is not told of what it allocates while it reads. A
    // drawing it reads is freed whole with the model.
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler libdimeLeaksOnFailure;
#endif
    bool read = false;
    {
        dimeInput input;
        const CLocaleScope cLocale;
        read = input.setFileHandle(file) && model->read(&input);
    }
#ifdef _WIN32
    stream.close();
#else
    std::fclose(file);
#endif
    if (!read)
        return nullptr;
    return model;
}

} // namespace

DULODXFReadResult DULODXFReader::readFile(const std::string &path, const std::string &displayName)
{
    const std::string name = displayName.empty() ? path : displayName;
    DULODXFReadResult result;
#ifdef _WIN32
    // The C library of Windows takes a narrow name in the system's code page, not the UTF-8 it
    // is here: the drawing is read with the core's calls, which name the file in UTF-16.
    DULOFileSystem::Handle handle = DULOFileSystem::kNoHandle;
    DULOFileSystem::Kind kind = DULOFileSystem::Kind::Missing;
    if (const std::error_code error = DULOFileSystem::openForReading(path, handle, kind)) {
        result.error = name + ": cannot open the file: " + error.message();
        return result;
    }
    if (kind != DULOFileSystem::Kind::Regular) {
        result.error =
            name + ": cannot open the file: " +
            (kind == DULOFileSystem::Kind::Directory ? "it is a folder"
                                                     : "it is not a file but a pipe or a device");
        return result;
    }
    // No more than the largest drawing and a byte.
    const std::size_t limit = static_cast<std::size_t>(kMaximumFileSize) + 1;
    std::string bytes;
    std::error_code failure;
    while (bytes.size() < limit) {
        const std::size_t at = bytes.size();
        bytes.resize(std::min(limit, std::max<std::size_t>(at * 2, 1 << 20)));
        std::size_t got = 0;
        failure = DULOFileSystem::readSome(handle, bytes.data() + at, bytes.size() - at, got);
        bytes.resize(at + got);
        if (failure || got == 0)
            break;
    }
    DULOFileSystem::close(handle);
    if (failure) {
        result.error = name + ": cannot read the file";
        return result;
    }
    if (bytes.size() > static_cast<std::size_t>(kMaximumFileSize)) {
        result.error = name + ": is larger than the 64 MiB a drawing can be";
        return result;
    }
    return readBytes(std::move(bytes), name);
#else
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        result.error = name + ": cannot open the file: it is a folder";
        return result;
    }
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        result.error = name + ": cannot open the file: " + std::strerror(errno);
        return result;
    }
    // Read no more than the largest drawing and a byte, whatever size the file says it is.
    std::string bytes;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > static_cast<std::uintmax_t>(kMaximumFileSize)) {
        std::fclose(file);
        result.error = name + ": is larger than the 64 MiB a drawing can be";
        return result;
    }
    bytes.resize(ec ? 1 << 20 : static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    for (;;) {
        got += std::fread(bytes.data() + got, 1, bytes.size() - got, file);
        if (got < bytes.size() || got > static_cast<std::size_t>(kMaximumFileSize))
            break;
        bytes.resize(std::min<std::size_t>(bytes.size() * 2,
                                           static_cast<std::size_t>(kMaximumFileSize) + 1));
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        result.error = name + ": cannot read the file";
        return result;
    }
    if (got > static_cast<std::size_t>(kMaximumFileSize)) {
        result.error = name + ": is larger than the 64 MiB a drawing can be";
        return result;
    }
    bytes.resize(got);
    return readBytes(std::move(bytes), name);
#endif
}

DULODXFReadResult DULODXFReader::readBytes(std::string bytes, const std::string &displayName)
{
    DULODXFReadResult result;
    if (bytes.size() > static_cast<std::size_t>(kMaximumFileSize)) {
        result.error = displayName + ": is larger than the 64 MiB a drawing can be";
        return result;
    }
    DULODXFFileCheck::Result checked = DULODXFFileCheck::check(bytes, kMaximumEntities);
    if (checked.refusal) {
        result.error = displayName + ": " + *checked.refusal;
        return result;
    }
    bytes = std::string();
    const std::unique_ptr<dimeModel> model = parse(checked.text);
    if (!model) {
        result.error = displayName + ": the DXF reader cannot read the drawing: the file is "
                                     "damaged or not a DXF drawing";
        return result;
    }

    DULODXFDrawing drawing;
    drawing.fileName = displayName;
    if (const dimeSection *section = model->findSection("HEADER");
        section != nullptr && section->typeId() == dimeBase::dimeHeaderSectionType) {
        int codes[1] = {0};
        dimeParam values[1];
        if (static_cast<const dimeHeaderSection *>(section)->getVariable("$INSUNITS", codes, values,
                                                                         1) == 1 &&
            codes[0] >= 70 && codes[0] <= 79)
            drawing.units = values[0].int16_data;
    }

    Walker walker{drawing, {}, 0, nullptr, 0};
    for (int i = 0; i < model->getNumLayers(); ++i) {
        const dimeLayer *layer = model->getLayer(i);
        if (layer == nullptr)
            continue;
        const std::string name = utf8Name(layer->getLayerName());
        if (walker.layerByName.count(foldedName(name)) > 0)
            continue;
        walker.layerByName.emplace(foldedName(name),
                                   static_cast<std::int32_t>(drawing.layers.size()));
        drawing.layers.push_back(DULODXFLayer{name, 0, 0, {}});
    }
    dimeSection *section = model->findSection("ENTITIES");
    if (section != nullptr && section->typeId() == dimeBase::dimeEntitiesSectionType) {
        auto *entities = static_cast<dimeEntitiesSection *>(section);
        for (int i = 0; i < entities->getNumEntities(); ++i) {
            if (dimeEntity *entity = entities->getEntity(i); entity != nullptr)
                walker.entity(*entity);
        }
    }
    // The entities libdime was not given, on their layers.
    for (const DULODXFFileCheck::Result::Other &other : checked.others) {
        const std::int32_t layer = walker.layerNamed(other.layer.c_str());
        drawing.layers[static_cast<std::size_t>(layer)].entityCount += other.count;
        walker.other(layer, utf8Name(other.type.c_str()), other.count);
    }
    walker.paperSpace += checked.paperSpaceCount;
    if (walker.paperSpace > 0)
        drawing.notes.push_back(std::to_string(walker.paperSpace) +
                                (walker.paperSpace == 1 ? " entity" : " entities") +
                                " in paper space (a layout sheet) not read");
    result.drawing = std::move(drawing);
    return result;
}
