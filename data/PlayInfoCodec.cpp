/*
 * Converts the player record to and from the bytes of the save file by way of an nrbf object
 * graph. EncodePlayInfo builds the graph and has it written; DecodePlayInfo has the bytes read
 * into a graph, which Decoder then checks for class, library, member names, order and types as it
 * copies the values out. Encoding, decoding, KnownLayout and DumpPlayInfo all walk the same two
 * field tables, so their order and spelling are part of the file format. A failed decode gives no
 * record at all, only a reason.
 */
#include "data/PlayInfoCodec.h"

#include <array>
#include <map>
#include <variant>

#include "engine/platform/Nrbf.h"

namespace nrbf = eng::nrbf;

namespace {

// Written into each class record and required again on reading, so changing it makes existing
// saves unreadable.
constexpr const char* kLibrary = "Gameplay";

// The fields of MyData and MyAchievement in member order; encoder, decoder and dump share them.
using IntField = int MyData::*;
using StrField = std::string MyData::*;
// Ties a name in the file to a member of MyData. Which pointer type the variant holds decides
// whether the field is handled as an integer or as a string.
struct MyDataField {
    const char* name;
    std::variant<IntField, StrField> field;
};
// A row's position is its member index in the file: "gold" is 0 and "version" is 26. The array
// size must follow the number of rows, because a missing row would leave a null name that the
// loops below turn into a string.
const std::array<MyDataField, 27> kMyDataFields{{
    {"gold", &MyData::gold}, {"view", &MyData::view}, {"diamond", &MyData::diamond},
    {"hat", &MyData::hat}, {"weapon", &MyData::weapon}, {"weaponspear", &MyData::weaponspear},
    {"glow", &MyData::glow}, {"hatAva", &MyData::hatAva}, {"hatAvaNew", &MyData::hatAvaNew},
    {"weaponAva", &MyData::weaponAva}, {"weaponSpearAva", &MyData::weaponSpearAva},
    {"glowAva", &MyData::glowAva}, {"level", &MyData::level}, {"levelMap", &MyData::levelMap},
    {"levelStr", &MyData::levelStr}, {"levelAgi", &MyData::levelAgi},
    {"levelVit", &MyData::levelVit}, {"levelEng", &MyData::levelEng},
    {"highScore", &MyData::highScore}, {"HPPotion", &MyData::HPPotion},
    {"countGold", &MyData::countGold}, {"character", &MyData::character},
    {"characterAva", &MyData::characterAva}, {"LastChestOpen", &MyData::LastChestOpen},
    {"timeView", &MyData::timeView}, {"colorSelect", &MyData::colorSelect},
    {"version", &MyData::version},
}};

// These counters are all integers, so a plain member pointer is enough here. The list `completed`
// has another type and is handled by hand wherever this table is used.
struct AchiField {
    const char* name;
    int MyAchievement::*field;
};
// After `completed`, which is the first member.
const std::array<AchiField, 24> kAchiFields{{
    {"gold", &MyAchievement::gold}, {"diamond", &MyAchievement::diamond},
    {"dead", &MyAchievement::dead}, {"hp", &MyAchievement::hp}, {"mp", &MyAchievement::mp},
    {"inc", &MyAchievement::inc}, {"enemy1", &MyAchievement::enemy1},
    {"enemy2", &MyAchievement::enemy2}, {"enemy3", &MyAchievement::enemy3},
    {"enemy4", &MyAchievement::enemy4}, {"enemy5", &MyAchievement::enemy5},
    {"enemy6", &MyAchievement::enemy6}, {"enemy7", &MyAchievement::enemy7},
    {"enemy8", &MyAchievement::enemy8}, {"enemy9", &MyAchievement::enemy9},
    {"boss1", &MyAchievement::boss1}, {"boss2", &MyAchievement::boss2},
    {"boss3", &MyAchievement::boss3}, {"boss4", &MyAchievement::boss4},
    {"boss5", &MyAchievement::boss5}, {"boss6", &MyAchievement::boss6},
    {"boss7", &MyAchievement::boss7}, {"boss8", &MyAchievement::boss8},
    {"boss9", &MyAchievement::boss9},
}};

// ---------------------------------------------------------------- decoding

class Decoder {
public:
    // Only a reference is kept, so the graph must outlive the decoder. The error text is not
    // reset, so use one decoder per graph.
    explicit Decoder(const nrbf::Graph& graph) : m_graph(graph) {}
    std::optional<PlayInfo> Run();
    const std::string& Error() const { return m_error; }

private:
    // Keeps the first reason, which is the one closest to the cause, and returns false so that a
    // check can report and leave in one statement.
    bool Fail(std::string reason) {
        if (m_error.empty()) m_error = std::move(reason);
        return false;
    }
    static std::string Q(const std::string& s) { return "'" + s + "'"; }
    // Cuts a full library name down to the part before the first comma and drops spaces at its
    // end: "Gameplay , Culture=neutral" becomes "Gameplay". A name without a comma is kept whole.
    static std::string SimpleName(const std::string& library) {
        std::string name = library.substr(0, library.find(','));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        return name;
    }
    // The class object that `id` names, checked for its class name and library.
    const nrbf::ClassObject* Class(nrbf::ObjectId id, const char* className, const std::string& where);
    // Has to succeed before the readers below are called for that class, because they index the
    // members without a bounds check.
    bool Members(const nrbf::ClassObject& c, const std::vector<const char*>& names);
    bool Int(const nrbf::ClassObject& c, std::size_t index, int& out);
    bool Str(const nrbf::ClassObject& c, std::size_t index, std::string& out);
    bool ClassMember(const nrbf::ClassObject& c, std::size_t index, const char* className,
                     const nrbf::ClassObject*& out);
    bool IntArray(const nrbf::ClassObject& c, std::size_t index, std::vector<int>& out);
    std::string Where(const nrbf::ClassObject& c, std::size_t index) const {
        return "member " + Q(c.members[index].name) + " of " + Q(c.name);
    }

    const nrbf::Graph& m_graph;
    std::string m_error;
};

const nrbf::ClassObject* Decoder::Class(nrbf::ObjectId id, const char* className, const std::string& where) {
    const nrbf::ClassObject* c = m_graph.FindClass(id);
    if (!c) {
        Fail(where + " is not a class object");
        return nullptr;
    }
    if (c->name != className) {
        Fail(where + " is class " + Q(c->name) + ", expected " + Q(className));
        return nullptr;
    }
    // A system class is refused even if its name matches, and only the simple library name counts,
    // so other details after the comma may differ.
    if (c->system || SimpleName(c->library) != kLibrary) {
        Fail("class " + Q(c->name) + " is from library " + Q(c->system ? "(system)" : c->library) +
             ", expected " + Q(kLibrary));
        return nullptr;
    }
    return c;
}

// Compares the count first, which keeps the loop below inside the member list.
bool Decoder::Members(const nrbf::ClassObject& c, const std::vector<const char*>& names) {
    if (c.members.size() != names.size())
        return Fail("class " + Q(c.name) + " has " + std::to_string(c.members.size()) +
                    " members, expected " + std::to_string(names.size()));
    // Order matters, not just presence: the values are later read by index, so "view" stored
    // before "gold" is refused although both names exist.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (c.members[i].name != names[i])
            return Fail("member " + std::to_string(i) + " of " + Q(c.name) + " is " +
                        Q(c.members[i].name) + ", expected " + Q(names[i]));
    return true;
}

bool Decoder::Int(const nrbf::ClassObject& c, std::size_t index, int& out) {
    const nrbf::Member& m = c.members[index];
    // The declared type may be absent. If it is present it has to agree, and the value itself is
    // checked below in either case.
    if (m.type && !(m.type->binary == nrbf::BinaryType::Primitive &&
                    m.type->primitive == nrbf::PrimitiveType::Int32))
        return Fail(Where(c, index) + " is not typed Primitive Int32");
    const nrbf::Primitive* p = m.value.AsPrimitive();
    if (!p || p->type != nrbf::PrimitiveType::Int32) return Fail(Where(c, index) + " is not an Int32");
    out = p->AsInt32();
    return true;
}

bool Decoder::Str(const nrbf::ClassObject& c, std::size_t index, std::string& out) {
    const nrbf::Member& m = c.members[index];
    if (m.type && m.type->binary != nrbf::BinaryType::String)
        return Fail(Where(c, index) + " is not typed String");
    out.clear();
    // A null string is accepted and read as empty. The difference is lost on the next save, since
    // the encoder writes a string object for an empty text too.
    if (m.value.IsNull()) return true;
    const auto ref = m.value.AsRef();
    const nrbf::StringObject* s = ref ? m_graph.FindString(*ref) : nullptr;
    // Covers both a value that is no reference and a reference to something other than a string.
    if (!s) return Fail(Where(c, index) + " is not a string");
    out = s->value;
    return true;
}

// Checks the link twice: here the declared class and library of the member, then, through Class,
// those of the object it points to.
bool Decoder::ClassMember(const nrbf::ClassObject& c, std::size_t index, const char* className,
                          const nrbf::ClassObject*& out) {
    const nrbf::Member& m = c.members[index];
    if (m.type && !(m.type->binary == nrbf::BinaryType::Class && m.type->className == className &&
                    SimpleName(m.type->library) == kLibrary))
        return Fail(Where(c, index) + " is not typed Class " + Q(className) + " of " + Q(kLibrary));
    const auto ref = m.value.AsRef();
    // Unlike a null string or list, a missing nested record is an error, because there would be no
    // members to read.
    if (!ref) return Fail(Where(c, index) + " is null");
    out = Class(*ref, className, Where(c, index));
    return out != nullptr;
}

bool Decoder::IntArray(const nrbf::ClassObject& c, std::size_t index, std::vector<int>& out) {
    const nrbf::Member& m = c.members[index];
    if (m.type && !(m.type->binary == nrbf::BinaryType::PrimitiveArray &&
                    m.type->primitive == nrbf::PrimitiveType::Int32))
        return Fail(Where(c, index) + " is not typed PrimitiveArray Int32");
    out.clear();
    if (m.value.IsNull()) return true;
    const auto ref = m.value.AsRef();
    const nrbf::ArrayObject* a = ref ? m_graph.FindArray(*ref) : nullptr;
    // Only a one-dimensional Int32 array that starts at index 0 passes. The loop below depends on
    // this test, as it dereferences each element as a primitive without a check of its own.
    if (!a || a->lengths.size() != 1 || (!a->lowerBounds.empty() && a->lowerBounds[0] != 0) ||
        a->elementType.binary != nrbf::BinaryType::Primitive ||
        a->elementType.primitive != nrbf::PrimitiveType::Int32 ||
        (a->shape != nrbf::ArrayShape::Single && a->shape != nrbf::ArrayShape::SingleOffset))
        return Fail(Where(c, index) + " is not a single-dimension Int32 array");
    out.reserve(a->elements.size());
    for (const nrbf::Value& v : a->elements) out.push_back(v.AsPrimitive()->AsInt32());
    return true;
}

// Goes from the root to its two nested records and then through their fields, and stops at the
// first mismatch. The half-filled record is local, so a failure never hands it to the caller.
std::optional<PlayInfo> Decoder::Run() {
    PlayInfo info;
    const nrbf::ClassObject* root = Class(m_graph.root, "PlayInfo", "the root object");
    if (!root || !Members(*root, {"MyData", "MyAchi"})) return std::nullopt;
    const nrbf::ClassObject* data = nullptr;
    const nrbf::ClassObject* achi = nullptr;
    if (!ClassMember(*root, 0, "MyData", data) || !ClassMember(*root, 1, "MyAchievement", achi))
        return std::nullopt;

    std::vector<const char*> names;
    for (const MyDataField& f : kMyDataFields) names.push_back(f.name);
    if (!Members(*data, names)) return std::nullopt;
    // After Members has matched, i is both the table row and the member index.
    for (std::size_t i = 0; i < kMyDataFields.size(); ++i) {
        const bool ok = std::visit(
            [&](auto member) {
                // The lambda is compiled once for each pointer type. A plain `if` would not build,
                // because Int cannot take a string member, nor Str an integer one.
                if constexpr (std::is_same_v<decltype(member), IntField>)
                    return Int(*data, i, info.MyData.*member);
                else
                    return Str(*data, i, info.MyData.*member);
            },
            kMyDataFields[i].field);
        if (!ok) return std::nullopt;
    }

    // Starts the list afresh with the array member, which comes before the table's rows.
    names = {"completed"};
    for (const AchiField& f : kAchiFields) names.push_back(f.name);
    if (!Members(*achi, names) || !IntArray(*achi, 0, info.MyAchi.completed)) return std::nullopt;
    // The offset skips `completed`: row 0, "gold", is member 1 and row 23, "boss9", is member 24.
    for (std::size_t i = 0; i < kAchiFields.size(); ++i)
        if (!Int(*achi, i + 1, info.MyAchi.*kAchiFields[i].field)) return std::nullopt;
    return info;
}

// The layouts of the three classes, for class records written without member types.
std::optional<std::vector<nrbf::MemberType>> KnownLayout(std::string_view className, std::string_view,
                                                         const std::vector<std::string>& names) {
    // The expected names and their types are built side by side, so entry i of one belongs to
    // entry i of the other. The library argument is ignored here; Decoder::Class checks it later.
    std::vector<std::string> want;
    std::vector<nrbf::MemberType> types;
    const auto int32 = nrbf::MemberType::Prim(nrbf::PrimitiveType::Int32);
    if (className == "PlayInfo") {
        want = {"MyData", "MyAchi"};
        types = {nrbf::MemberType::Class("MyData", kLibrary), nrbf::MemberType::Class("MyAchievement", kLibrary)};
    } else if (className == "MyData") {
        for (const MyDataField& f : kMyDataFields) {
            want.push_back(f.name);
            types.push_back(std::holds_alternative<IntField>(f.field) ? int32 : nrbf::MemberType::String());
        }
    } else if (className == "MyAchievement") {
        want = {"completed"};
        types = {nrbf::MemberType::PrimArray(nrbf::PrimitiveType::Int32)};
        for (const AchiField& f : kAchiFields) {
            want.push_back(f.name);
            types.push_back(int32);
        }
    }
    // An empty list means that the class name is not one of the three. For a known class the names
    // must agree in number and order, or the types would be applied to the wrong members.
    if (want.empty() || names != want) return std::nullopt;
    return types;
}

// Every byte that does not start a valid UTF-8 sequence becomes U+FFFD.
std::string ToValidUtf8(const std::string& s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The first byte gives the length of the sequence, and 0 marks a byte that cannot start
        // one. C0 and C1 could only begin overlong forms, and F5 and above would lie past
        // U+10FFFF.
        std::size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3
                                       : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        // A sequence cut off by the end of the string fails here, before the loop could read past
        // it.
        bool ok = n > 0 && i + n <= s.size();
        // Takes the payload bits of the first byte; each following byte adds six more. C3 A9 gives
        // 3, then 3 * 64 + 0x29 = 0xE9.
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; ok && k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses values that fit in fewer bytes, and surrogates: E0 80 80 decodes to 0 and ED A0
        // 80 to 0xD800, so both fail.
        if (ok && n == 3) ok = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
        if (ok && n == 4) ok = cp >= 0x10000 && cp <= 0x10FFFF;
        if (ok) {
            out.append(s, i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so valid text right after a broken sequence survives: E2
            // 82 41 becomes two replacement characters and then "A".
            ++i;
        }
    }
    return out;
}

// Keeps a dumped text on one line. The backslash is doubled so that a real one cannot be mistaken
// for the start of an escape.
std::string Escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        // Where char is signed, the bytes of non-ASCII letters are negative and would pass the
        // control character test below; the cast prevents that and lets them through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            // Two hex digits, high half first: byte 0x1F is written as \x1F.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

// Builds the graph from the leaves up, because a reference needs the id that Add returns: strings
// and the list first, then the two nested records, then the root.
std::vector<std::uint8_t> EncodePlayInfo(const PlayInfo& playInfo) {
    nrbf::Graph graph;
    std::map<std::string, nrbf::ObjectId> strings;  // one string object per distinct text
    auto text = [&](const std::string& value) {
        // Only a text not seen before adds an object. If LastChestOpen and timeView hold the same
        // text, both members refer to one id.
        auto [it, fresh] = strings.try_emplace(value, 0);
        if (fresh) it->second = graph.Add(nrbf::StringObject{value});
        return nrbf::Value::MakeRef(it->second);
    };

    nrbf::ClassObject data{"MyData", kLibrary, false, {}};
    for (const MyDataField& f : kMyDataFields) {
        // Here i points to a member pointer, so `.**i` first fetches that pointer and then applies
        // it to the record.
        if (auto* i = std::get_if<IntField>(&f.field))
            data.members.push_back({f.name, nrbf::MemberType::Prim(nrbf::PrimitiveType::Int32),
                                    nrbf::Primitive::Int32(playInfo.MyData.**i)});
        else
            data.members.push_back({f.name, nrbf::MemberType::String(),
                                    text(playInfo.MyData.*std::get<StrField>(f.field))});
    }

    nrbf::ClassObject achi{"MyAchievement", kLibrary, false, {}};
    const nrbf::ObjectId completed = graph.Add(nrbf::ArrayObject::OfInt32(playInfo.MyAchi.completed));
    achi.members.push_back({"completed", nrbf::MemberType::PrimArray(nrbf::PrimitiveType::Int32),
                            nrbf::Value::MakeRef(completed)});
    for (const AchiField& f : kAchiFields)
        achi.members.push_back({f.name, nrbf::MemberType::Prim(nrbf::PrimitiveType::Int32),
                                nrbf::Primitive::Int32(playInfo.MyAchi.*f.field)});

    // The records are moved into the graph, so their members must be complete by now.
    const nrbf::ObjectId dataId = graph.Add(std::move(data));
    const nrbf::ObjectId achiId = graph.Add(std::move(achi));
    nrbf::ClassObject root{"PlayInfo", kLibrary, false, {}};
    root.members.push_back({"MyData", nrbf::MemberType::Class("MyData", kLibrary), nrbf::Value::MakeRef(dataId)});
    root.members.push_back({"MyAchi", nrbf::MemberType::Class("MyAchievement", kLibrary), nrbf::Value::MakeRef(achiId)});
    graph.root = graph.Add(std::move(root));

    auto bytes = nrbf::WriteNrbf(graph);
    if (bytes) return std::move(*bytes);
    // The graph above always fits the format except for a string that is not valid UTF-8;
    // such bytes are replaced by U+FFFD, as .NET's encoder does for unpaired surrogates.
    PlayInfo repaired = playInfo;
    // List each string member of MyData here. One left out could stay invalid, and the call below
    // would then fail and repeat without end.
    for (std::string* s : {&repaired.MyData.LastChestOpen, &repaired.MyData.timeView, &repaired.MyData.version})
        *s = ToValidUtf8(*s);
    return EncodePlayInfo(repaired);
}

// `reason` may be null and is written only on failure. The size limit is tested before the bytes
// are read, and a file of exactly that size still passes.
std::optional<PlayInfo> DecodePlayInfo(std::span<const std::uint8_t> bytes, std::string* reason) {
    if (bytes.size() > kMaxSaveFileBytes) {
        if (reason) *reason = "larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
        return std::nullopt;
    }
    nrbf::ReadOptions options;
    options.memberTypes = KnownLayout;
    // A record is under a hundred items with every achievement taken; this is far beyond.
    options.maxItems = 1 << 14;
    auto graph = nrbf::ReadNrbf(bytes, options);
    if (!graph) {
        if (reason) *reason = graph.error();
        return std::nullopt;
    }
    Decoder decoder(*graph);
    // Copying strings and the list allocates memory; an exception from that becomes an ordinary
    // failed decode instead of reaching the caller.
    try {
        auto info = decoder.Run();
        if (!info && reason) *reason = decoder.Error();
        return info;
    } catch (...) {
        if (reason) *reason = "out of memory while decoding";
        return std::nullopt;
    }
}

// Writes one "name=value" line per member in file order: 27 for MyData, then `completed`, then 24
// counters. "gold" and "diamond" occur in both parts, so only their position tells them apart.
std::vector<std::string> DumpPlayInfo(const PlayInfo& playInfo) {
    std::vector<std::string> lines;
    for (const MyDataField& f : kMyDataFields) {
        if (auto* i = std::get_if<IntField>(&f.field))
            lines.push_back(std::string(f.name) + "=" + std::to_string(playInfo.MyData.**i));
        else
            lines.push_back(std::string(f.name) + "=" +
                            Escape(playInfo.MyData.*std::get<StrField>(f.field)));
    }
    std::string completed = "completed=";
    for (std::size_t i = 0; i < playInfo.MyAchi.completed.size(); ++i) {
        // The comma goes before each id but the first: ids 3 and 7 give "completed=3,7", and an
        // empty list gives "completed=".
        if (i) completed += ",";
        completed += std::to_string(playInfo.MyAchi.completed[i]);
    }
    lines.push_back(std::move(completed));
    for (const AchiField& f : kAchiFields)
        lines.push_back(std::string(f.name) + "=" + std::to_string(playInfo.MyAchi.*f.field));
    return lines;
}
