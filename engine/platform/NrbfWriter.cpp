// MS-NRBF writer: the record sequence of the reference writer (see Nrbf.h).
#include <deque>
#include <set>
#include <tuple>

#include "engine/platform/Nrbf.h"
#include "engine/platform/NrbfInternal.h"

namespace eng::nrbf {
namespace {

using detail::CheckType;
using detail::RecordType;

// Turns one object graph into a byte stream. Run checks the whole graph first, then writes records
// breadth-first from a queue: writing an object hands out ids for the objects it refers to and
// queues them for later. Objects and libraries draw ids from one counter, so the order of calls
// decides the numbering. An instance serves for one run, since its buffer is moved out at the end.
class Writer {
public:
    Writer(const Graph& graph, const WriteOptions& options) : m_graph(graph), m_options(options) {}

    Result<std::vector<std::uint8_t>> Run();

private:
    // Keeps only the first reason and returns false, so a check can end with `return Fail(...)`
    // and callers further up can't overwrite the more precise message.
    bool Fail(std::string reason) {
        if (m_error.empty()) m_error = std::move(reason);
        return false;
    }
    bool Validate();

    void U8(std::uint8_t v) { m_out.push_back(v); }
    void Record(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
    // Writes the low n bytes of v, lowest first: 0x0102 with n = 2 gives 02 01. n must not exceed
    // 8, as a shift by 64 or more is undefined.
    void Bits(std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { Bits(static_cast<std::uint32_t>(v), 4); }
    // The prefix is the byte count, not the character count, in groups of seven bits with the
    // lowest first; a set high bit means another byte follows. A length of 300 becomes AC 02: 300
    // & 0x7F is 0x2C, plus the flag 0x80, then 300 >> 7 is 2.
    void String(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    void RawPrimitive(const Primitive& p);
    void TypeInfoAdditional(const MemberType& t);

    std::int32_t NextId() { return m_next++; }
    // Writes a BinaryLibrary record the first time a name is seen, so a first call must never fall
    // inside another record.
    std::int32_t LibraryId(const std::string& name);
    // The stream id of a graph object, handing one out (and queuing it) when first met.
    std::int32_t Meet(ObjectId id, bool& fresh);
    void WriteValue(const std::optional<MemberType>& type, const Value& value);
    void WriteClass(std::int32_t streamId, const ClassObject& c);
    void WriteArray(std::int32_t streamId, const ArrayObject& a);
    void WriteNulls(std::size_t run);

    const Graph& m_graph;
    WriteOptions m_options;
    std::string m_error;
    std::vector<std::uint8_t> m_out;
    // Starts at 1 because the header names 1 as the root's id.
    std::int32_t m_next = 1;
    std::map<ObjectId, std::int32_t> m_ids;
    std::map<std::string, std::int32_t> m_libraries;
    // Objects that have a stream id but no record yet. Strings never enter, as they are written
    // where they are first met.
    std::deque<ObjectId> m_queue;
    using LayoutKey = std::tuple<std::string, std::string, bool, std::vector<std::string>,
                                 std::vector<std::string>>;
    // Maps a class layout to the stream id of the first object written with it, which later
    // objects can cite instead of repeating the metadata.
    std::map<LayoutKey, std::int32_t> m_layouts;
};

// Builds a text key that differs whenever the type bytes written for a member would differ. The
// layout map compares these keys, so anything added to the type bytes must be added here too.
std::string TypeKey(const std::optional<MemberType>& t) {
    if (!t) return "2";  // untyped members are written as Object
    std::string k = std::to_string(static_cast<int>(t->binary));
    switch (t->binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: k += ":" + std::to_string(static_cast<int>(t->primitive)); break;
        case BinaryType::SystemClass: k += ":" + t->className; break;
        // The zero byte keeps the two names apart; without it, class "A" in library "BC" and class
        // "AB" in library "C" would share a key.
        case BinaryType::Class: k += ":" + t->className + '\0' + t->library; break;
        default: break;
    }
    return k;
}

bool CheckPrimitiveText(const Primitive& p, std::string& why) {
    if (p.type == PrimitiveType::Decimal && !detail::IsValidDecimalText(p.text)) {
        why = "Decimal text " + detail::Quote(p.text) + " is not a number";
        return false;
    }
    // RawPrimitive writes a Char as UTF-8 of at most three bytes, which can't express a lone
    // surrogate or anything above 0xFFFF.
    if (p.type == PrimitiveType::Char && (p.bits > 0xFFFF || (p.bits >= 0xD800 && p.bits <= 0xDFFF))) {
        why = "Char value is not a UTF-16 code unit outside the surrogates";
        return false;
    }
    if (p.type == PrimitiveType::Boolean && p.bits > 1) {
        why = "Boolean value is neither 0 nor 1";
        return false;
    }
    // The low 62 bits are the ticks and the top two hold the kind, so the mask takes the kind out
    // before the range check.
    if (p.type == PrimitiveType::DateTime && (p.bits & 0x3FFFFFFFFFFFFFFFull) > detail::kMaxDateTimeTicks) {
        why = "DateTime ticks out of range";
        return false;
    }
    // Bits would silently drop anything above the wire size. A negative value must therefore be
    // stored without sign extension: an Int32 of -1 is 0xFFFFFFFF, not 64 set bits. The test for
    // size < 8 also avoids a shift by 64.
    const std::size_t size = detail::MinWireSize(p.type);
    if (p.type != PrimitiveType::Char && p.type != PrimitiveType::Decimal && size < 8 &&
        (p.bits >> (8 * size)) != 0) {
        why = std::string(Name(p.type)) + " value has bits beyond its size";
        return false;
    }
    return true;
}

// Runs before any byte is written, and the writing methods lean on it: they dereference lookups
// and primitives without testing them. It uses a worklist rather than recursion, so a deep graph
// can't exhaust the stack.
bool Writer::Validate() {
    if (!m_graph.Find(m_graph.root)) return Fail("root object " + std::to_string(m_graph.root) + " is missing");
    // Every object reachable from the root.
    std::set<ObjectId> seen{m_graph.root};
    std::vector<ObjectId> todo{m_graph.root};
    std::string why;
    // `where` makes the slot's description, only when there is something to report.
    auto check = [&](const std::optional<MemberType>& type, const Value& v, const auto& where) {
        if (type && !CheckType(*type, why)) return Fail(where() + " has " + why);
        if (auto bad = detail::CheckSlot(m_graph, type, v)) return Fail(where() + " holds " + *bad);
        if (const Primitive* p = v.AsPrimitive(); p && !CheckPrimitiveText(*p, why))
            return Fail(where() + ": " + why);
        // An id is marked as seen when it is pushed, not when it is popped, so a shared object is
        // checked once and a cycle comes to an end.
        if (auto r = v.AsRef(); r && seen.insert(*r).second) todo.push_back(*r);
        return true;
    };
    while (!todo.empty()) {
        const ObjectId id = todo.back();
        todo.pop_back();
        // The root was looked up above, and other ids arrive only through slots that passed check,
        // which is what this unchecked dereference counts on.
        const Object& o = *m_graph.Find(id);
        const auto where = [id] { return "object " + std::to_string(id); };
        if (const auto* s = std::get_if<StringObject>(&o)) {
            if (!detail::IsValidUtf8(s->value)) return Fail(where() + ": string is not valid UTF-8");
            if (s->value.size() > 0x7FFFFFFF) return Fail(where() + ": string too long");
        } else if (const auto* c = std::get_if<ClassObject>(&o)) {
            if (c->name.empty() || !detail::IsValidUtf8(c->name) || !detail::IsValidUtf8(c->library))
                return Fail(where() + ": class without a valid name");
            for (const Member& m : c->members) {
                if (!detail::IsValidUtf8(m.name)) return Fail(where() + ": member name is not valid UTF-8");
                if (!check(m.type, m.value, [&] { return where() + " member " + detail::Quote(m.name); }))
                    return false;
            }
        } else {
            const auto& a = std::get<ArrayObject>(o);
            if (!CheckType(a.elementType, why)) return Fail(where() + " has " + why);
            if (static_cast<std::uint8_t>(a.shape) > 5) return Fail(where() + ": invalid array shape");
            // Relies on the enum order, with the three shapes that carry lower bounds coming last.
            const bool offset = a.shape >= ArrayShape::SingleOffset;
            const bool single = a.shape != ArrayShape::Rectangular && a.shape != ArrayShape::RectangularOffset;
            if (a.lengths.empty() || a.lengths.size() > 32 || (single && a.lengths.size() != 1))
                return Fail(where() + ": invalid array rank");
            if (offset ? a.lowerBounds.size() != a.lengths.size() : !a.lowerBounds.empty())
                return Fail(where() + ": lower bounds do not match the array shape");
            // The product is tested after each factor. Both operands are then at most 0x7FFFFFFF,
            // so the 64-bit multiplication can't overflow: lengths 65536 and 65536 give 4294967296
            // and are refused. Lengths 3 and 4 call for exactly 12 elements, and a zero length
            // calls for none.
            std::uint64_t total = 1;
            for (std::int32_t n : a.lengths) {
                if (n < 0) return Fail(where() + ": negative array length");
                total *= static_cast<std::uint64_t>(n);
                if (total > 0x7FFFFFFF) return Fail(where() + ": array too large");
            }
            if (total != a.elements.size())
                return Fail(where() + ": " + std::to_string(a.elements.size()) +
                            " elements for lengths giving " + std::to_string(total));
            for (std::size_t i = 0; i < a.elements.size(); ++i)
                if (!check(a.elementType, a.elements[i], [&] { return where() + " element " + std::to_string(i); }))
                    return false;
        }
    }
    return true;
}

// Writes the bare value with no type tag, so the reader must already know the type from the
// metadata or from a tag written just before.
void Writer::RawPrimitive(const Primitive& p) {
    switch (p.type) {
        case PrimitiveType::Char: {
            const auto c = static_cast<std::uint32_t>(p.bits);
            if (c < 0x80) {
                U8(static_cast<std::uint8_t>(c));
            } else if (c < 0x800) {
                // For example, 0xE9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
                U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
                U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
            } else {
                U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
                U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
            }
            return;
        }
        case PrimitiveType::Decimal: String(p.text); return;
        default: Bits(p.bits, detail::MinWireSize(p.type)); return;
    }
}

// Writes the extra data that some types need after their type byte; the others add nothing.
void Writer::TypeInfoAdditional(const MemberType& t) {
    switch (t.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
        case BinaryType::SystemClass: String(t.className); break;
        case BinaryType::Class:
            String(t.className);
            // Must only look up an id here. WriteClass and WriteArray ask for the library before
            // starting their record, since a new one would put a BinaryLibrary record in the
            // middle of it.
            I32(LibraryId(t.library));
            break;
        default: break;
    }
}

std::int32_t Writer::LibraryId(const std::string& name) {
    auto it = m_libraries.find(name);
    if (it != m_libraries.end()) return it->second;
    const std::int32_t id = NextId();
    m_libraries.emplace(name, id);
    Record(RecordType::BinaryLibrary);
    I32(id);
    String(name);
    return id;
}

// Only assigns the id. The caller uses `fresh` to decide whether to write the object in place or
// queue it.
std::int32_t Writer::Meet(ObjectId id, bool& fresh) {
    auto it = m_ids.find(id);
    fresh = it == m_ids.end();
    if (!fresh) return it->second;
    const std::int32_t streamId = NextId();
    m_ids.emplace(id, streamId);
    return streamId;
}

void Writer::WriteValue(const std::optional<MemberType>& type, const Value& value) {
    if (const Primitive* p = value.AsPrimitive()) {
        // A slot declared as a primitive needs no tag, because the metadata gives its type. In any
        // other slot, such as Object, the value carries its own.
        if (type && type->binary == BinaryType::Primitive) {
            RawPrimitive(*p);
        } else {
            Record(RecordType::MemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(p->type));
            RawPrimitive(*p);
        }
        return;
    }
    const std::optional<ObjectId> ref = value.AsRef();
    if (!ref) {
        Record(RecordType::ObjectNull);
        return;
    }
    bool fresh;
    const std::int32_t streamId = Meet(*ref, fresh);
    const Object& target = *m_graph.Find(*ref);
    // A string is written in full at its first use and by reference after that. Any other object
    // always gets a reference, even on first use, and its record follows later from the queue;
    // this forward reference is what spares the writer from recursing.
    if (fresh) {
        if (const auto* s = std::get_if<StringObject>(&target)) {
            Record(RecordType::BinaryObjectString);
            I32(streamId);
            String(s->value);
            return;
        }
        m_queue.push_back(*ref);
    }
    Record(RecordType::MemberReference);
    I32(streamId);
}

// Picks the shortest record for a run of nulls. The middle form has a one-byte count and so stops
// at 255; a run of 300 takes the four-byte form.
void Writer::WriteNulls(std::size_t run) {
    if (run == 0) return;
    if (run == 1) {
        Record(RecordType::ObjectNull);
    } else if (run < 256) {
        Record(RecordType::ObjectNullMultiple256);
        U8(static_cast<std::uint8_t>(run));
    } else {
        Record(RecordType::ObjectNullMultiple);
        I32(static_cast<std::int32_t>(run));
    }
}

void Writer::WriteClass(std::int32_t streamId, const ClassObject& c) {
    // Libraries first (the class's own, then those of its Class-typed members), as the
    // reference writer does; each gets its id from the object counter when first needed.
    std::int32_t libraryId = 0;
    if (!c.system) libraryId = LibraryId(c.library);
    for (const Member& m : c.members)
        if (m.type && m.type->binary == BinaryType::Class) LibraryId(m.type->library);

    // Names and types go in by member order, so two classes with the same members in a different
    // order don't share a layout.
    LayoutKey key{c.name, c.library, c.system, {}, {}};
    for (const Member& m : c.members) {
        std::get<3>(key).push_back(m.name);
        std::get<4>(key).push_back(TypeKey(m.type));
    }
    auto layout = m_layouts.find(key);
    if (m_options.reuseClassMetadata && layout != m_layouts.end()) {
        Record(RecordType::ClassWithId);
        I32(streamId);
        I32(layout->second);
    } else {
        // With reuse turned off the key may already be present; emplace then leaves the earlier
        // entry alone and the full metadata is written again.
        m_layouts.emplace(std::move(key), streamId);
        Record(c.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        I32(streamId);
        String(c.name);
        I32(static_cast<std::int32_t>(c.members.size()));
        for (const Member& m : c.members) String(m.name);
        // The metadata is laid out by column: all names, then all type bytes, then the extra type
        // data. These loops can't be merged into one.
        for (const Member& m : c.members)
            U8(static_cast<std::uint8_t>(m.type ? m.type->binary : BinaryType::Object));
        for (const Member& m : c.members)
            if (m.type) TypeInfoAdditional(*m.type);
        if (!c.system) I32(libraryId);
    }
    // Values carry no names, so they must follow the exact member order of the metadata, including
    // metadata cited from an earlier object.
    for (const Member& m : c.members)
        WriteValue(m.type ? m.type : std::optional<MemberType>(MemberType::Object()), m.value);
}

void Writer::WriteArray(std::int32_t streamId, const ArrayObject& a) {
    const MemberType& e = a.elementType;
    // Called for its side effect: a new library record has to precede the array record that cites
    // it.
    if (e.binary == BinaryType::Class) LibraryId(e.library);
    const bool simple = a.shape == ArrayShape::Single && a.lengths.size() == 1;
    if (simple && e.binary == BinaryType::Primitive) {
        Record(RecordType::ArraySinglePrimitive);
        I32(streamId);
        I32(a.lengths[0]);
        U8(static_cast<std::uint8_t>(e.primitive));
    } else if (simple && (e.binary == BinaryType::String || e.binary == BinaryType::Object)) {
        Record(e.binary == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        I32(streamId);
        I32(a.lengths[0]);
    } else {
        Record(RecordType::BinaryArray);
        I32(streamId);
        U8(static_cast<std::uint8_t>(a.shape));
        I32(static_cast<std::int32_t>(a.lengths.size()));
        for (std::int32_t n : a.lengths) I32(n);
        // Validate leaves the bounds empty for shapes without offsets, so this loop then writes
        // nothing.
        for (std::int32_t b : a.lowerBounds) I32(b);
        U8(static_cast<std::uint8_t>(e.binary));
        TypeInfoAdditional(e);
    }
    // Primitive elements are packed back to back with neither tags nor null records, which is why
    // they skip the run counting below.
    if (e.binary == BinaryType::Primitive) {
        for (const Value& v : a.elements) RawPrimitive(*v.AsPrimitive());
        return;
    }
    // Adjacent nulls are merged: three nulls and then a value give one record with count 3,
    // followed by the value.
    std::size_t run = 0;
    for (const Value& v : a.elements) {
        if (v.IsNull()) {
            ++run;
            continue;
        }
        WriteNulls(run);
        run = 0;
        WriteValue(e, v);
    }
    // Writes the nulls at the end of the array, which no later value would flush.
    WriteNulls(run);
}

Result<std::vector<std::uint8_t>> Writer::Run() {
    if (!Validate()) return Result<std::vector<std::uint8_t>>::Fail(m_error);
    Record(RecordType::SerializedStreamHeader);
    I32(1);   // RootId: the root is the first object met
    I32(-1);  // HeaderId: no headers
    I32(1);   // MajorVersion
    I32(0);   // MinorVersion
    bool fresh;
    // Has to be the first use of the id counter, so that the root gets the 1 already written in
    // the header.
    const std::int32_t rootId = Meet(m_graph.root, fresh);
    // A string root has no slot to be written in and the queue loop handles only classes and
    // arrays, so it is written here.
    if (const auto* s = m_graph.FindString(m_graph.root)) {
        Record(RecordType::BinaryObjectString);
        I32(rootId);
        String(s->value);
    } else {
        m_queue.push_back(m_graph.root);
    }
    // Writing an object may append to the queue. The loop still ends, because an object is queued
    // only when Meet reports it as fresh.
    while (!m_queue.empty()) {
        const ObjectId id = m_queue.front();
        m_queue.pop_front();
        const Object& o = *m_graph.Find(id);
        if (const auto* c = std::get_if<ClassObject>(&o)) WriteClass(m_ids.at(id), *c);
        else WriteArray(m_ids.at(id), std::get<ArrayObject>(o));
    }
    Record(RecordType::MessageEnd);
    return std::move(m_out);
}

}  // namespace

// Turns an allocation failure into an ordinary failed Result; whatever was written so far goes
// away with the Writer.
Result<std::vector<std::uint8_t>> WriteNrbf(const Graph& graph, const WriteOptions& options) {
    try {
        Writer writer(graph, options);
        return writer.Run();
    } catch (const std::bad_alloc&) {
        return Result<std::vector<std::uint8_t>>::Fail("out of memory while writing");
    }
}

}  // namespace eng::nrbf
