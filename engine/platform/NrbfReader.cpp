// MS-NRBF reader.
//
// Accepted arrangements (everything the format allows for graphs of classes, strings and arrays):
// - class records: ClassWithMembersAndTypes, SystemClassWithMembersAndTypes, ClassWithMembers
//   and SystemClassWithMembers (no member types: every value is then a record of its own, a
//   primitive one as MemberPrimitiveTyped, unless ReadOptions::memberTypes knows the layout,
//   in which case primitives are raw as the reference writer puts them), ClassWithId reusing the layout of an earlier class
//   record (or of an earlier ClassWithId);
// - strings as BinaryObjectString where first used, or anywhere else (top level, before or
//   after the reference), referenced by MemberReference;
// - arrays as ArraySinglePrimitive, ArraySingleString, ArraySingleObject and BinaryArray (every
//   shape; rank 1 for the single and jagged ones, rank up to 32 for rectangular ones);
// - objects inline as member or element values, or at top level, before or after the records
//   that refer to them (references are resolved after MessageEnd);
// - nulls as ObjectNull, ObjectNullMultiple256 and ObjectNullMultiple (in members too);
// - boxed primitives as MemberPrimitiveTyped; any number of BinaryLibrary records, also between
//   a member's slot and its value; any object ids except 0 (negative ones too, though only
//   positive ids can be referenced); library ids of member types defined later in the stream.
// Refused, with a reason naming the byte offset: truncation, a missing or wrong header, unknown
// record or enumeration values, lengths beyond the bytes left, invalid UTF-8 or 7-bit lengths,
// duplicate object or library ids, references to missing objects, values that do not fit their
// declared member type, cycles (unless allowed), bytes after MessageEnd, MethodCall/Return.
#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "engine/platform/Nrbf.h"
#include "engine/platform/NrbfInternal.h"

namespace eng::nrbf {
namespace {

using detail::RecordType;

// The records that make an object of the graph (and take an id), wherever they stand.
bool IsObjectRecord(RecordType kind) {
    // The argument is often a byte cast to the enum, so unknown numbers arrive here as well and
    // take the default branch.
    switch (kind) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// Shape of a class as one record declared it. ClassWithId records share it through a pointer to
// const, so anything particular to one object, such as resolved library names, goes into the
// object instead.
struct ClassLayout {
    std::string name;
    bool system = false;
    std::int32_t libraryId = 0;                 // non-system classes
    std::vector<std::string> memberNames;
    bool typed = false;
    // ResolveLibraries skips hinted layouts, because their types already carry library names and
    // their `typeLibraryIds` are only zero filler.
    bool hinted = false;                        // types known out of band, not from the stream
    std::vector<MemberType> types;              // when typed
    // Runs parallel to `types`; 0 stands where the member type is not a Class and the stream gives
    // no id.
    std::vector<std::int32_t> typeLibraryIds;   // per member: the ClassTypeInfo library id
};

// "MemberReference record", "SerializationHeaderRecord", "unknown record type 99".
std::string RecordText(std::uint8_t type) {
    // This name already ends in "Record", so adding the suffix would double the word.
    if (type == 0) return "SerializationHeaderRecord";
    const std::string_view name = detail::RecordName(type);
    if (name == "unknown record") return "unknown record type " + std::to_string(type);
    return std::string(name) + " record";
}

// Turns "array element" into "an array element" by its first letter; `noun` must not be empty.
std::string WithArticle(const char* noun) {
    const char c = noun[0];
    return (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' ? "an " : "a ") + std::string(noun);
}

// Single-use parser over one byte span. Methods return false once something has failed, callers
// pass that straight up, and Run turns the stored message into the result. Objects are put into a
// flat graph keyed by id, with nested ones replaced by references. Whatever may depend on later
// records (library names, reference targets, cycles) waits until MessageEnd. Run moves the graph
// out, so a Reader cannot be run twice.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const ReadOptions& options)
        : m_bytes(bytes), m_options(options) {}

    Result<Graph> Run();

private:
    // ---- failure
    bool Fail(std::string reason) {
        // Only the first reason is kept, since it lies closest to the cause. `m_failPos` has to be
        // set before the call. The constant false lets callers write `return Fail(...)`.
        if (m_error.empty()) m_error = "at byte " + std::to_string(m_failPos) + ": " + std::move(reason);
        return false;
    }
    // Cannot wrap, because `m_pos` moves forward only after the bytes have been checked to exist.
    std::size_t Left() const { return m_bytes.size() - m_pos; }
    // Counts `n` more objects, members or elements against ReadOptions::maxItems.
    bool Take(std::size_t n) {
        // Written as a subtraction so that a huge `n` cannot overflow a sum. `m_items` never
        // exceeds the limit: with a limit of 10 and 8 used, 2 more pass and 3 fail.
        if (n <= m_options.maxItems - m_items) {
            m_items += n;
            return true;
        }
        return Fail("more than " + std::to_string(m_options.maxItems) + " objects, members and elements");
    }
    // Checks without consuming. A shortage is reported at the end of the data, where the bytes run
    // out, not where the item began.
    bool Need(std::size_t n, const char* what) {
        if (Left() >= n) return true;
        m_failPos = m_bytes.size();
        return Fail(std::string("truncated ") + what);
    }

    // ---- scalars
    bool U8(std::uint8_t& v, const char* what) {
        // Left pointing at the byte just read, so a caller that dislikes its value can call Fail
        // directly.
        m_failPos = m_pos;
        if (!Need(1, what)) return false;
        v = m_bytes[m_pos++];
        return true;
    }
    // Reads `n` bytes, least significant first: 34 12 gives 0x1234. `n` must be at most 8 to keep
    // the shift below 64, and the upper bytes of `v` stay zero.
    bool Bits(std::size_t n, std::uint64_t& v, const char* what) {
        m_failPos = m_pos;
        if (!Need(n, what)) return false;
        v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{m_bytes[m_pos + i]} << (8 * i);
        m_pos += n;
        return true;
    }
    bool I32(std::int32_t& v, const char* what) {
        std::uint64_t b;
        if (!Bits(4, b, what)) return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b));
        return true;
    }
    // An Int32 that must not be negative, so callers can cast it to an unsigned size without it
    // turning into a huge number.
    bool Count(std::int32_t& v, const char* what) {
        const std::size_t at = m_pos;
        if (!I32(v, what)) return false;
        if (v < 0) {
            m_failPos = at;
            return Fail(std::string("negative ") + what + " " + std::to_string(v));
        }
        return true;
    }
    bool String(std::string& out, const char* what);
    // Refuses 0 only. A negative id is kept, although ValueRecord will not accept a reference to
    // it.
    bool Id(ObjectId& id, const char* what) {
        const std::size_t at = m_pos;
        if (!I32(id, what)) return false;
        if (id == 0) {
            m_failPos = at;
            return Fail(std::string(what) + " 0 is not a valid id");
        }
        return true;
    }
    bool PrimitiveTypeByte(PrimitiveType& type, const char* what);
    bool BinaryTypeByte(BinaryType& type);
    bool ReadPrimitive(PrimitiveType type, Primitive& out);

    // ---- records
    bool Library();
    // `at` is the offset named if the id turns out to be taken.
    bool Define(ObjectId id, Object object, std::size_t at);
    // The record type byte has already been consumed when this and the two record methods below
    // are called; `id` receives the id of the object read.
    bool ObjectRecord(std::uint8_t recordType, int depth, ObjectId& id);
    bool ClassRecord(std::uint8_t recordType, int depth, ObjectId& id);
    bool ClassInfo(ObjectId& id, ClassLayout& layout);
    bool MemberTypeInfo(std::size_t count, std::vector<MemberType>& types,
                        std::vector<std::int32_t>& libraryIds);
    bool AdditionalInfo(BinaryType binary, MemberType& type, std::int32_t& libraryId);
    bool ArrayRecord(std::uint8_t recordType, int depth, ObjectId& id);
    // A value written as a record of its own (not a raw primitive). `nullRun` > 0 on return
    // means the record was an ObjectNullMultiple(256) standing for that many nulls.
    bool ValueRecord(int depth, Value& out, std::size_t& nullRun, const char* where);
    // Reads `count` values for members or elements. `allType` gives one type for all slots and
    // makes `types` irrelevant; otherwise `types` needs one entry per slot, null for an untyped
    // one.
    bool Slots(std::vector<Value>& values, std::size_t count,
               const std::vector<const MemberType*>& types, const MemberType* allType, int depth,
               const char* where);

    // ---- after MessageEnd
    bool ResolveLibraries();
    bool CheckValues();
    bool CheckCycles();

    // Not owned; the bytes must outlive the Reader.
    std::span<const std::uint8_t> m_bytes;
    ReadOptions m_options;
    std::size_t m_pos = 0;
    // Offset that the next Fail reports. The scalar readers reset it, so code that wants the start
    // of a larger item saves `m_pos` first.
    std::size_t m_failPos = 0;
    std::string m_error;
    Graph m_graph;
    std::map<std::int32_t, std::string> m_libraries;
    // Also holds ids of ClassWithId records, which is what lets a later ClassWithId name one of
    // them. An entry appears before its object is complete.
    std::map<ObjectId, std::shared_ptr<const ClassLayout>> m_layouts;  // by the record's ObjectId
    std::map<ObjectId, std::shared_ptr<const ClassLayout>> m_classOf;  // class object -> layout
    // Filled only for arrays whose element type is a Class; ResolveLibraries turns the ids into
    // names.
    std::map<ObjectId, std::int32_t> m_arrayElementLibrary;            // array -> ClassTypeInfo library
    // Total over the whole stream of nulls announced by run records. They have their own limit
    // because a run record of five bytes can stand for up to 2^31 - 1 slots.
    std::size_t m_nullSlots = 0;
    std::size_t m_items = 0;
};

bool Reader::String(std::string& out, const char* what) {
    const std::size_t at = m_pos;
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the top bit marking that more
    // follow. AC 02 gives 0x2C + (2 << 7) = 300.
    for (int i = 0;; ++i) {
        std::uint8_t b;
        if (!U8(b, what)) return false;
        // The fifth byte supplies bits 28 to 30. Anything above 7 would exceed the Int32 range or
        // ask for a sixth byte.
        if (i == 4) {
            if (b > 0x07) {
                m_failPos = at;
                return Fail(std::string("invalid 7-bit length of ") + what);
            }
            length |= std::uint32_t{b} << 28;
            break;
        }
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if (!(b & 0x80)) break;
    }
    m_failPos = m_pos;
    // Checked before the copy, so a false length cannot cause an allocation larger than the input.
    if (length > Left()) {
        m_failPos = at;
        return Fail(std::string(what) + " of " + std::to_string(length) + " bytes with " +
                    std::to_string(Left()) + " bytes left");
    }
    out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
    if (!detail::IsValidUtf8(out)) {
        m_failPos = at;
        return Fail(std::string(what) + " is not valid UTF-8");
    }
    m_pos += length;
    return true;
}

bool Reader::PrimitiveTypeByte(PrimitiveType& type, const char* what) {
    const std::size_t at = m_pos;
    std::uint8_t b;
    if (!U8(b, what)) return false;
    type = static_cast<PrimitiveType>(b);
    // Null and String are refused here along with unassigned numbers, so ReadPrimitive receives
    // only types that have a raw value.
    if (!IsValuePrimitive(type)) {
        m_failPos = at;
        return Fail(std::string("invalid ") + what + " " + std::to_string(b));
    }
    return true;
}

bool Reader::BinaryTypeByte(BinaryType& type) {
    const std::size_t at = m_pos;
    std::uint8_t b;
    if (!U8(b, "binary type")) return false;
    if (b > 7) {
        m_failPos = at;
        return Fail("invalid binary type " + std::to_string(b));
    }
    type = static_cast<BinaryType>(b);
    return true;
}

// Leaves the number in `bits`, or the characters in `text` for Decimal. Both are cleared first, so
// nothing remains from an earlier use of `out`.
bool Reader::ReadPrimitive(PrimitiveType type, Primitive& out) {
    const std::size_t at = m_pos;
    out.type = type;
    out.bits = 0;
    out.text.clear();
    switch (type) {
        case PrimitiveType::Boolean:
            if (!Bits(1, out.bits, "Boolean")) return false;
            if (out.bits > 1) {
                m_failPos = at;
                return Fail("Boolean byte " + std::to_string(out.bits) + " is neither 0 nor 1");
            }
            return true;
        case PrimitiveType::Char: {
            // One UTF-16 code unit, encoded as UTF-8 (1 to 3 bytes).
            std::uint64_t lead;
            if (!Bits(1, lead, "Char")) return false;
            // The lead byte tells how many bytes follow. 9 marks a stray continuation byte or the
            // lead of a four-byte form, whose character would not fit one UTF-16 unit.
            std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 9;
            if (extra == 9) {
                m_failPos = at;
                return Fail("Char is not a UTF-8 character of the basic plane");
            }
            m_failPos = m_pos;
            if (!Need(extra, "Char")) return false;
            std::string text(1, static_cast<char>(lead));
            text.append(reinterpret_cast<const char*>(m_bytes.data() + m_pos), extra);
            m_pos += extra;
            // Catches overlong forms, bad continuation bytes and surrogates, so half of a
            // surrogate pair cannot be read as a Char.
            if (!detail::IsValidUtf8(text)) {
                m_failPos = at;
                return Fail("Char is not valid UTF-8");
            }
            // The sequence is known to be valid here, so the bits can be joined without further
            // checks: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            std::uint64_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : (lead & 0x0F);
            for (std::size_t i = 1; i <= extra; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
            out.bits = cp;
            return true;
        }
        case PrimitiveType::Decimal:
            // Decimal travels as text and stays text, which keeps its digits and scale exactly;
            // `bits` remains 0.
            if (!String(out.text, "Decimal")) return false;
            if (!detail::IsValidDecimalText(out.text)) {
                m_failPos = at;
                return Fail("Decimal text " + detail::Quote(out.text) + " is not a number");
            }
            return true;
        case PrimitiveType::DateTime:
            if (!Bits(8, out.bits, "DateTime")) return false;
            // The low 62 bits are the ticks and the top two the DateTime kind. Only the ticks are
            // range-checked; `bits` keeps all 64.
            if ((out.bits & 0x3FFFFFFFFFFFFFFFull) > detail::kMaxDateTimeTicks) {
                m_failPos = at;
                return Fail("DateTime ticks out of range");
            }
            return true;
        default:
            if (!IsValuePrimitive(type)) return Fail("invalid primitive type");
            // Signed types are not sign-extended: an Int16 of -1 arrives as 0xFFFF.
            return Bits(detail::MinWireSize(type), out.bits, "primitive value");
    }
}

bool Reader::Library() {
    const std::size_t at = m_pos;
    std::int32_t id;
    std::string name;
    if (!I32(id, "library id") || !String(name, "library name")) return false;
    // Repeating an id is an error even when the name is the same. Unlike object ids, library ids
    // may be 0.
    if (!m_libraries.emplace(id, std::move(name)).second) {
        m_failPos = at;
        return Fail("duplicate library id " + std::to_string(id));
    }
    return true;
}

// Called once an object's contents have been read, so nested objects enter the graph before the
// one that holds them. The emplace also catches a nested object that took its container's id.
bool Reader::Define(ObjectId id, Object object, std::size_t at) {
    if (!Take(1)) return false;
    if (!m_graph.objects.emplace(id, std::move(object)).second) {
        m_failPos = at;
        return Fail("duplicate object id " + std::to_string(id));
    }
    return true;
}

bool Reader::ObjectRecord(std::uint8_t recordType, int depth, ObjectId& id) {
    // Nesting recurses through ObjectRecord, ClassRecord or ArrayRecord, Slots and ValueRecord, so
    // this limit is what bounds the use of the call stack. Top-level objects have depth 0.
    if (depth > m_options.maxDepth) {
        // One back from the current position is the record type byte.
        m_failPos = m_pos - 1;
        return Fail("objects nested deeper than " + std::to_string(m_options.maxDepth));
    }
    switch (static_cast<RecordType>(recordType)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: return ClassRecord(recordType, depth, id);
        case RecordType::BinaryObjectString: {
            const std::size_t at = m_pos;
            StringObject s;
            if (!Id(id, "string object id") || !String(s.value, "string")) return false;
            return Define(id, std::move(s), at);
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return ArrayRecord(recordType, depth, id);
        default: return Fail("not an object record");
    }
}

// Reads the part that all four full class records begin with: object id, class name, member count,
// member names.
bool Reader::ClassInfo(ObjectId& id, ClassLayout& layout) {
    const std::size_t at = m_pos;
    std::int32_t count;
    if (!Id(id, "object id") || !String(layout.name, "class name")) return false;
    if (layout.name.empty()) {
        m_failPos = at;
        return Fail("empty class name");
    }
    if (!Count(count, "member count")) return false;
    // Each name takes at least its length byte, so a larger count cannot be genuine. Testing it
    // here keeps the resize below in proportion to the input.
    if (static_cast<std::size_t>(count) > Left()) {
        m_failPos = m_pos - 4;
        return Fail("member count " + std::to_string(count) + " with " + std::to_string(Left()) +
                    " bytes left");
    }
    // Charges the names; Slots charges the values and Define the object. A class record with 3
    // simple members therefore costs 3 + 3 + 1 = 7 items.
    if (!Take(static_cast<std::size_t>(count))) return false;
    layout.memberNames.resize(static_cast<std::size_t>(count));
    for (std::string& name : layout.memberNames)
        if (!String(name, "member name")) return false;
    return true;
}

// How much is read depends on the kind: one byte for the primitive kinds, a name for SystemClass,
// a name and a library id for Class, and nothing for the rest.
bool Reader::AdditionalInfo(BinaryType binary, MemberType& type, std::int32_t& libraryId) {
    type.binary = binary;
    libraryId = 0;
    switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return PrimitiveTypeByte(type.primitive, "primitive type");
        case BinaryType::SystemClass:
        case BinaryType::Class: {
            const std::size_t at = m_pos;
            if (!String(type.className, "member class name")) return false;
            if (type.className.empty()) {
                m_failPos = at;
                return Fail("empty class name in a member type");
            }
            return binary == BinaryType::SystemClass || I32(libraryId, "library id");
        }
        default: return true;
    }
}

bool Reader::MemberTypeInfo(std::size_t count, std::vector<MemberType>& types,
                            std::vector<std::int32_t>& libraryIds) {
    // The stream lists the kinds of all members first and then the extra data of all members, so
    // the two loops cannot be merged.
    std::vector<BinaryType> binaries(count);
    for (BinaryType& b : binaries)
        if (!BinaryTypeByte(b)) return false;
    types.resize(count);
    libraryIds.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!AdditionalInfo(binaries[i], types[i], libraryIds[i])) return false;
    return true;
}

bool Reader::ClassRecord(std::uint8_t recordType, int depth, ObjectId& id) {
    const std::size_t at = m_pos;
    std::shared_ptr<const ClassLayout> layout;
    const auto kind = static_cast<RecordType>(recordType);
    // This record carries no names or types, only the id of an earlier class record whose layout
    // it shares. The lookup happens at once because its values cannot be split up without the
    // layout.
    if (kind == RecordType::ClassWithId) {
        ObjectId metadataId;
        if (!Id(id, "object id") || !I32(metadataId, "metadata id")) return false;
        auto it = m_layouts.find(metadataId);
        if (it == m_layouts.end()) {
            m_failPos = at;
            return Fail("ClassWithId refers to unknown class metadata " + std::to_string(metadataId));
        }
        layout = it->second;
    } else {
        auto fresh = std::make_shared<ClassLayout>();
        if (!ClassInfo(id, *fresh)) return false;
        fresh->system = kind == RecordType::SystemClassWithMembers ||
                        kind == RecordType::SystemClassWithMembersAndTypes;
        fresh->typed = kind == RecordType::SystemClassWithMembersAndTypes ||
                       kind == RecordType::ClassWithMembersAndTypes;
        // Wire order: the member types come before the class's own library id.
        if (fresh->typed &&
            !MemberTypeInfo(fresh->memberNames.size(), fresh->types, fresh->typeLibraryIds))
            return false;
        if (!fresh->system && !I32(fresh->libraryId, "library id")) return false;
        // The hint decides how the following bytes are read, since a member hinted as primitive is
        // taken raw, without a record type byte. It has to be asked for before Slots runs.
        if (!fresh->typed && m_options.memberTypes) {
            std::string library;
            // The name stays empty for a system class, and also when the library's record has not
            // been read yet.
            if (auto lib = m_libraries.find(fresh->libraryId); !fresh->system && lib != m_libraries.end())
                library = lib->second;
            auto known = m_options.memberTypes(fresh->name, library, fresh->memberNames);
            if (known) {
                m_failPos = at;
                // One type per member is required because the types are matched to the names by
                // position.
                if (known->size() != fresh->memberNames.size())
                    return Fail("member types known for class " + detail::Quote(fresh->name) +
                                " do not match its " + std::to_string(fresh->memberNames.size()) +
                                " members");
                std::string why;
                // These types come from the caller and have not passed BinaryTypeByte or
                // PrimitiveTypeByte, so they are checked here before they steer any reading.
                for (const MemberType& t : *known)
                    if (!detail::CheckType(t, why))
                        return Fail("member types known for class " + detail::Quote(fresh->name) +
                                    ": " + why);
                fresh->typed = fresh->hinted = true;
                fresh->types = std::move(*known);
                fresh->typeLibraryIds.assign(fresh->types.size(), 0);
            }
        }
        layout = std::move(fresh);
    }
    // Looking in `m_layouts` as well finds classes that are still being read and are not in the
    // graph yet.
    if (m_graph.objects.count(id) || m_layouts.count(id)) {
        m_failPos = at;
        return Fail("duplicate object id " + std::to_string(id));
    }
    // Registered before the members are read, because a member may hold a ClassWithId that reuses
    // this layout, as in a linked list whose next node is written inline.
    m_layouts.emplace(id, layout);
    m_classOf.emplace(id, layout);

    ClassObject object;
    object.name = layout->name;
    object.system = layout->system;
    const std::size_t count = layout->memberNames.size();
    // The pointers lead into the shared layout, which the local `layout` keeps alive while Slots
    // recurses. They stay null for an untyped class.
    std::vector<const MemberType*> types(count, nullptr);
    if (layout->typed)
        for (std::size_t i = 0; i < count; ++i) types[i] = &layout->types[i];
    std::vector<Value> values;
    if (!Slots(values, count, types, nullptr, depth, "member")) return false;
    object.members.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Member& m = object.members[i];
        m.name = layout->memberNames[i];
        // An untyped member keeps an empty `type`, and CheckSlot then accepts any value whose
        // reference resolves.
        if (layout->typed) m.type = layout->types[i];
        m.value = std::move(values[i]);
    }
    return Define(id, std::move(object), at);
}

bool Reader::ArrayRecord(std::uint8_t recordType, int depth, ObjectId& id) {
    const std::size_t at = m_pos;
    ArrayObject array;
    std::uint64_t total = 0;
    std::int32_t elementLibrary = 0;
    const auto kind = static_cast<RecordType>(recordType);
    if (kind == RecordType::BinaryArray) {
        std::uint8_t shape;
        std::int32_t rank;
        if (!Id(id, "array id") || !U8(shape, "array shape")) return false;
        // The format numbers the array shapes 0 to 5.
        if (shape > 5) {
            m_failPos = m_pos - 1;
            return Fail("invalid binary array type " + std::to_string(shape));
        }
        array.shape = static_cast<ArrayShape>(shape);
        if (!I32(rank, "array rank")) return false;
        // Jagged arrays count as single because their elements are arrays of their own; only the
        // rectangular shapes may have more than one dimension.
        const bool single = array.shape == ArrayShape::Single || array.shape == ArrayShape::Jagged ||
                            array.shape == ArrayShape::SingleOffset ||
                            array.shape == ArrayShape::JaggedOffset;
        if (rank < 1 || rank > 32 || (single && rank != 1)) {
            m_failPos = m_pos - 4;
            return Fail("invalid array rank " + std::to_string(rank));
        }
        array.lengths.assign(static_cast<std::size_t>(rank), 0);
        total = 1;
        for (std::int32_t& length : array.lengths) {
            if (!Count(length, "array length")) return false;
            total *= static_cast<std::uint64_t>(length);
            // Tested after every factor, so the product cannot overflow: two values below 2^31
            // multiply to less than 2^62. Lengths 3 and 4 give 12 elements, and a length of 0
            // makes the array empty.
            if (total > std::numeric_limits<std::int32_t>::max()) {
                m_failPos = m_pos - 4;
                return Fail("array of more than 2^31 elements");
            }
        }
        // Depends on the three shapes with offsets being numbered after those without. The bounds
        // may be negative.
        if (array.shape >= ArrayShape::SingleOffset) {
            array.lowerBounds.assign(static_cast<std::size_t>(rank), 0);
            for (std::int32_t& bound : array.lowerBounds)
                if (!I32(bound, "array lower bound")) return false;
        }
        BinaryType binary;
        if (!BinaryTypeByte(binary) || !AdditionalInfo(binary, array.elementType, elementLibrary))
            return false;
    } else {
        std::int32_t length;
        if (!Id(id, "array id") || !Count(length, "array length")) return false;
        array.lengths = {length};
        total = static_cast<std::uint64_t>(length);
        if (kind == RecordType::ArraySinglePrimitive) {
            PrimitiveType type;
            if (!PrimitiveTypeByte(type, "array element type")) return false;
            array.elementType = MemberType::Prim(type);
        } else if (kind == RecordType::ArraySingleString) {
            array.elementType = MemberType::String();
        } else {
            array.elementType = MemberType::Object();
        }
    }
    const MemberType& elementType = array.elementType;
    // Raw values have a minimum size, so a false length is refused before any element is read.
    // With 399 bytes left, 100 Int32 values fail because 399 / 4 is 99. Other element types get no
    // such test, since a null run can fill many slots from few bytes.
    if (elementType.binary == BinaryType::Primitive &&
        total > Left() / detail::MinWireSize(elementType.primitive)) {
        m_failPos = at;
        return Fail("array of " + std::to_string(total) + " " +
                    std::string(Name(elementType.primitive)) + " values with " +
                    std::to_string(Left()) + " bytes left");
    }
    // Only the id is noted, because the BinaryLibrary record may follow later.
    if (elementType.binary == BinaryType::Class) m_arrayElementLibrary[id] = elementLibrary;
    if (m_graph.objects.count(id) || m_layouts.count(id)) {
        m_failPos = at;
        return Fail("duplicate object id " + std::to_string(id));
    }
    // The elements of a rectangular array are kept as one flat list in stream order, with
    // `lengths` giving the shape.
    if (!Slots(array.elements, static_cast<std::size_t>(total), {}, &array.elementType, depth,
               "array element"))
        return false;
    return Define(id, std::move(array), at);
}

bool Reader::Slots(std::vector<Value>& values, std::size_t count,
                   const std::vector<const MemberType*>& types, const MemberType* allType,
                   int depth, const char* where) {
    values.clear();
    // Capped by the bytes and items left, so a large claimed count does not allocate memory up
    // front. Null runs may need more than this, and the vector then grows as usual.
    values.reserve(std::min({count, Left(), m_options.maxItems - m_items}));
    std::size_t nullRun = 0;
    while (values.size() < count) {
        if (!Take(1)) return false;
        const MemberType* type = allType ? allType : types[values.size()];
        // Hands out a run announced in an earlier pass, one null per slot, so that the type of
        // each slot is still checked.
        if (nullRun > 0) {
            if (type && type->binary == BinaryType::Primitive)
                return Fail("a run of nulls reaches " + WithArticle(where) + " of primitive type");
            values.emplace_back();
            --nullRun;
            continue;
        }
        // A primitive slot has no record type byte, just the raw value. It cannot hold a null
        // record or a reference for that reason.
        if (type && type->binary == BinaryType::Primitive) {
            Primitive p;
            if (!ReadPrimitive(type->primitive, p)) return false;
            values.emplace_back(std::move(p));
            continue;
        }
        Value v;
        if (!ValueRecord(depth, v, nullRun, where)) return false;
        // No run means that the record gave exactly one value.
        if (nullRun == 0) {
            values.push_back(std::move(v));
            continue;
        }
        // With 5 slots and 1 filled, a run of 4 passes and a run of 5 is refused. The pass that
        // reads a run adds no value itself; the following passes fill the slots.
        if (nullRun > count - values.size()) {
            return Fail("a run of " + std::to_string(nullRun) + " nulls with " +
                        std::to_string(count - values.size()) + " " + where + "s left");
        }
        // The min keeps the subtraction from wrapping below zero.
        if (nullRun > m_options.maxNullSlots - std::min(m_nullSlots, m_options.maxNullSlots)) {
            return Fail("more than " + std::to_string(m_options.maxNullSlots) +
                        " null slots from ObjectNullMultiple records");
        }
        m_nullSlots += nullRun;
    }
    if (nullRun > 0) return Fail("a run of nulls overruns its " + std::string(where) + "s");
    return true;
}

bool Reader::ValueRecord(int depth, Value& out, std::size_t& nullRun, const char* where) {
    nullRun = 0;
    // Loops only to step over BinaryLibrary records that stand in front of the value.
    for (;;) {
        const std::size_t at = m_pos;
        std::uint8_t type;
        if (!U8(type, where)) return false;
        m_failPos = at;
        if (IsObjectRecord(static_cast<RecordType>(type))) {
            ObjectId id;
            if (!ObjectRecord(type, depth + 1, id)) return false;
            // An object written inline has already gone into the graph under its id, so the slot
            // stores a reference, exactly as it would for a MemberReference.
            out = Value::MakeRef(id);
            return true;
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryLibrary:
                if (!Library()) return false;
                continue;
            case RecordType::ObjectNull: out = Value::MakeNull(); return true;
            case RecordType::ObjectNullMultiple256: {
                std::uint8_t n;
                if (!U8(n, "null count")) return false;
                // Refused because Slots takes a `nullRun` of 0 to mean that an ordinary value was
                // read.
                if (n == 0) return Fail("ObjectNullMultiple256 of 0 nulls");
                nullRun = n;
                return true;
            }
            case RecordType::ObjectNullMultiple: {
                std::int32_t n;
                if (!Count(n, "null count")) return false;
                if (n == 0) {
                    m_failPos = at;
                    return Fail("ObjectNullMultiple of 0 nulls");
                }
                nullRun = static_cast<std::size_t>(n);
                return true;
            }
            case RecordType::MemberReference: {
                std::int32_t ref;
                if (!I32(ref, "reference")) return false;
                if (ref <= 0) {
                    m_failPos = at;
                    return Fail("MemberReference to non-positive id " + std::to_string(ref));
                }
                // The target is not looked up here, as it may come later in the stream; CheckSlot
                // does that after MessageEnd.
                out = Value::MakeRef(ref);
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType pt;
                Primitive p;
                if (!PrimitiveTypeByte(pt, "primitive type") || !ReadPrimitive(pt, p)) return false;
                out = Value(std::move(p));
                return true;
            }
            default:
                return Fail(RecordText(type) + " as the value of " + WithArticle(where));
        }
    }
}

bool Reader::ResolveLibraries() {
    // The cause lies in a relation between records, not at one byte, so these late checks report
    // the end of the data.
    m_failPos = m_bytes.size();
    auto name = [&](std::int32_t id, const std::string& what, std::string& out) {
        auto it = m_libraries.find(id);
        if (it == m_libraries.end()) return Fail(what + " refers to unknown library " + std::to_string(id));
        out = it->second;
        return true;
    };
    // `at` and `get` cannot fail: had a registered class not reached Define, reading would have
    // stopped before this.
    for (auto& [id, layout] : m_classOf) {
        auto& object = std::get<ClassObject>(m_graph.objects.at(id));
        if (!layout->system && !name(layout->libraryId, "class " + detail::Quote(layout->name), object.library))
            return false;
        // Untyped members have no type to complete, and hinted types brought their library names
        // with them.
        if (!layout->typed || layout->hinted) continue;
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            // Changes the object's own copy of the type; the layout is const and may be shared
            // with other objects.
            MemberType& t = *object.members[i].type;
            if (t.binary == BinaryType::Class &&
                !name(layout->typeLibraryIds[i], "member type " + detail::Quote(t.className), t.library))
                return false;
        }
    }
    for (auto& [id, libraryId] : m_arrayElementLibrary) {
        auto& array = std::get<ArrayObject>(m_graph.objects.at(id));
        if (!name(libraryId, "array element type " + detail::Quote(array.elementType.className),
                  array.elementType.library))
            return false;
    }
    return true;
}

// Covers all objects, including those the root does not reach. It has to pass before CheckCycles,
// which relies on every reference having a target.
bool Reader::CheckValues() {
    m_failPos = m_bytes.size();
    for (const auto& [id, object] : m_graph.objects) {
        if (const auto* c = std::get_if<ClassObject>(&object)) {
            for (const Member& m : c->members)
                if (auto why = detail::CheckSlot(m_graph, m.type, m.value))
                    return Fail("member " + detail::Quote(m.name) + " of " + detail::Quote(c->name) +
                                " (object " + std::to_string(id) + ") holds " + *why);
        } else if (const auto* a = std::get_if<ArrayObject>(&object)) {
            for (std::size_t i = 0; i < a->elements.size(); ++i)
                if (auto why = detail::CheckSlot(m_graph, a->elementType, a->elements[i]))
                    return Fail("element " + std::to_string(i) + " of array " + std::to_string(id) +
                                " holds " + *why);
        }
    }
    return true;
}

bool Reader::CheckCycles() {
    // With cycles allowed, code that walks the graph has to guard against endless loops itself.
    if (m_options.allowCycles) return true;
    m_failPos = m_bytes.size();
    // Iterative depth-first search; 1 = on the current path, 2 = done.
    std::map<ObjectId, std::uint8_t> state;
    // Strings hold no references, so the list stays empty for them.
    auto refsOf = [&](const Object& o, std::vector<ObjectId>& out) {
        out.clear();
        if (const auto* c = std::get_if<ClassObject>(&o)) {
            for (const Member& m : c->members)
                if (auto r = m.value.AsRef()) out.push_back(*r);
        } else if (const auto* a = std::get_if<ArrayObject>(&o)) {
            for (const Value& v : a->elements)
                if (auto r = v.AsRef()) out.push_back(*r);
        }
    };
    // `next` is the index of the reference to follow when the frame is on top again. Keeping the
    // path in a vector matters because chains built from MemberReference records are not limited
    // by maxDepth.
    struct Frame { ObjectId id; std::vector<ObjectId> refs; std::size_t next; };
    std::vector<Frame> stack;
    // Starts from every object not yet visited, so a cycle apart from the root is found too. A new
    // entry in `state` is 0, meaning not visited.
    for (const auto& [start, object] : m_graph.objects) {
        if (state[start] != 0) continue;
        stack.push_back({start, {}, 0});
        refsOf(object, stack.back().refs);
        state[start] = 1;
        while (!stack.empty()) {
            // This reference is invalid after the push_back below, so it must not be used past
            // that point.
            Frame& f = stack.back();
            if (f.next == f.refs.size()) {
                state[f.id] = 2;
                stack.pop_back();
                continue;
            }
            const ObjectId to = f.refs[f.next++];
            std::uint8_t& s = state[to];
            // The target is still on the current path: going 1, 2, 1 meets object 1 again while
            // its state is 1.
            if (s == 1) return Fail("reference cycle through object " + std::to_string(to));
            // Reached before by another route and fully explored. Two members sharing one object
            // is therefore not a cycle.
            if (s == 2) continue;
            s = 1;
            Frame next{to, {}, 0};
            refsOf(m_graph.objects.at(to), next.refs);
            stack.push_back(std::move(next));
        }
    }
    return true;
}

// Reads the header, then top-level records up to MessageEnd, then runs the whole-graph checks. The
// root id can only be checked at the end, when all objects are known.
Result<Graph> Reader::Run() {
    std::uint8_t type;
    std::int32_t rootId, headerId, major, minor;
    if (!U8(type, "header")) return Result<Graph>::Fail(m_error);
    if (type != 0) {
        m_failPos = 0;
        Fail("not an MS-NRBF stream (first record is type " + std::to_string(type) +
             ", not a SerializationHeaderRecord)");
        return Result<Graph>::Fail(m_error);
    }
    if (!I32(rootId, "header") || !I32(headerId, "header") || !I32(major, "header") ||
        !I32(minor, "header"))
        return Result<Graph>::Fail(m_error);
    if (major != 1 || minor != 0) {
        // The major version follows the type byte and two Int32 ids: 1 + 4 + 4 = 9.
        m_failPos = 9;
        Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        return Result<Graph>::Fail(m_error);
    }
    for (;;) {
        const std::size_t at = m_pos;
        if (!U8(type, "record (no MessageEnd)")) return Result<Graph>::Fail(m_error);
        m_failPos = at;
        const auto kind = static_cast<RecordType>(type);
        if (kind == RecordType::MessageEnd) break;
        if (kind == RecordType::BinaryLibrary) {
            if (!Library()) return Result<Graph>::Fail(m_error);
            continue;
        }
        if (IsObjectRecord(kind)) {
            ObjectId id;
            // The id is not needed here; the object is in the graph, and the root or a reference
            // may name it.
            if (!ObjectRecord(type, 0, id)) return Result<Graph>::Fail(m_error);
            continue;
        }
        switch (kind) {
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                Fail(std::string(detail::RecordName(type)) + " records are not supported");
                return Result<Graph>::Fail(m_error);
            case RecordType::SerializedStreamHeader:
                Fail("a second SerializationHeaderRecord");
                return Result<Graph>::Fail(m_error);
            default:
                Fail(RecordText(type) + " at top level");
                return Result<Graph>::Fail(m_error);
        }
    }
    if (m_pos != m_bytes.size()) {
        m_failPos = m_pos;
        Fail(std::to_string(m_bytes.size() - m_pos) + " bytes after MessageEnd");
        return Result<Graph>::Fail(m_error);
    }
    // Offset of the root id in the header, right after the type byte.
    m_failPos = 1;
    if (!m_graph.objects.count(rootId)) {
        Fail("root object " + std::to_string(rootId) + " is not in the stream");
        return Result<Graph>::Fail(m_error);
    }
    m_graph.root = rootId;
    // The order matters: CheckCycles looks up targets without testing for missing ones, which
    // CheckValues has ruled out by then.
    if (!ResolveLibraries() || !CheckValues() || !CheckCycles()) return Result<Graph>::Fail(m_error);
    return std::move(m_graph);
}

}  // namespace

Result<Graph> ReadNrbf(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    // Keeps exceptions from reaching the caller, including one thrown by the memberTypes callback,
    // and reports them as an ordinary failed result without a byte offset.
    try {
        Reader reader(bytes, options);
        return reader.Run();
    } catch (const std::bad_alloc&) {
        return Result<Graph>::Fail("out of memory while reading");
    } catch (...) {
        return Result<Graph>::Fail("internal error while reading");
    }
}

}  // namespace eng::nrbf
