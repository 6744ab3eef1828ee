#pragma once
// MS-NRBF, the .NET Remoting Binary Format ([MS-NRBF]), as an object graph.
//
// The graph holds class objects, string objects and array objects, each under an object id.
// A member of a class and an element of an array hold a Value: null, a primitive, or a
// reference to another object of the graph (strings are objects, so a string member is a
// reference to a string object; two members referring to the same string object share it).
//
// Writer: WriteNrbf emits the record sequence of the reference implementation
// (SerializationHeaderRecord with RootId 1 and HeaderId -1, BinaryLibrary records where first
// needed, ClassWithMembersAndTypes, BinaryObjectString at a string's first occurrence and
// MemberReference after, ArraySinglePrimitive / ArraySingleString / ArraySingleObject /
// BinaryArray, MessageEnd). Ids are handed out in the order the writer meets the objects: the
// root 1, then every library, class, array and string object from one counter as it is reached;
// class and array objects met as member values are referenced and written after the current
// object (first met, first written); strings are written where first met.
//
// Reader: ReadNrbf accepts any arrangement the format allows for such graphs (see Nrbf.cpp
// notes) and turns any damage into an error with a one-line reason; it never throws.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng::nrbf {

// A value or a one-line reason why there is none.
template <class T>
class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result Fail(std::string reason) {
        Result r;
        r.m_error = std::move(reason);
        return r;
    }
    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    const std::string& error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    std::string m_error;
};

// PrimitiveTypeEnumeration ([MS-NRBF] 2.1.2.3). 4 is unused by the format.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15,
    UInt64 = 16, Null = 17, String = 18,
};
// BinaryTypeEnumeration ([MS-NRBF] 2.1.2.2).
enum class BinaryType : std::uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5,
    StringArray = 6, PrimitiveArray = 7,
};
// BinaryArrayTypeEnumeration ([MS-NRBF] 2.4.1.1).
enum class ArrayShape : std::uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4,
    RectangularOffset = 5,
};

std::string_view Name(PrimitiveType type);
std::string_view Name(BinaryType type);
// True for the primitive types a value can have (every one but Null and String).
bool IsValuePrimitive(PrimitiveType type);

// One primitive value. `bits` holds the little-endian payload zero-extended to 64 bits:
// Boolean 0/1, integers as their two's complement bits, Single/Double as IEEE bits, Char as the
// UTF-16 code unit, TimeSpan as its 64-bit ticks, DateTime as its raw 64 bits (62 bits of ticks
// and the 2-bit kind). Decimal is carried as its decimal text in `text`.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string text;

    static Primitive Boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u, {}}; }
    static Primitive Byte(std::uint8_t v) { return {PrimitiveType::Byte, v, {}}; }
    static Primitive Char(char16_t v) { return {PrimitiveType::Char, v, {}}; }
    static Primitive Decimal(std::string text) { return {PrimitiveType::Decimal, 0, std::move(text)}; }
    static Primitive Double(double v);
    static Primitive Int16(std::int16_t v) { return {PrimitiveType::Int16, static_cast<std::uint16_t>(v), {}}; }
    static Primitive Int32(std::int32_t v) { return {PrimitiveType::Int32, static_cast<std::uint32_t>(v), {}}; }
    static Primitive Int64(std::int64_t v) { return {PrimitiveType::Int64, static_cast<std::uint64_t>(v), {}}; }
    static Primitive SByte(std::int8_t v) { return {PrimitiveType::SByte, static_cast<std::uint8_t>(v), {}}; }
    static Primitive Single(float v);
    static Primitive TimeSpan(std::int64_t ticks) { return {PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks), {}}; }
    static Primitive DateTime(std::uint64_t raw) { return {PrimitiveType::DateTime, raw, {}}; }
    static Primitive UInt16(std::uint16_t v) { return {PrimitiveType::UInt16, v, {}}; }
    static Primitive UInt32(std::uint32_t v) { return {PrimitiveType::UInt32, v, {}}; }
    static Primitive UInt64(std::uint64_t v) { return {PrimitiveType::UInt64, v, {}}; }

    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
    double AsDouble() const;
    float AsSingle() const;

    bool operator==(const Primitive&) const = default;
};

using ObjectId = std::int32_t;

// What a member slot or an array element holds.
struct Value {
    struct Null {
        bool operator==(const Null&) const = default;
    };
    struct Ref {
        ObjectId id = 0;
        bool operator==(const Ref&) const = default;
    };
    std::variant<Null, Primitive, Ref> v;

    Value() = default;
    Value(Primitive p) : v(std::move(p)) {}
    static Value MakeNull() { return Value(); }
    static Value MakeRef(ObjectId id) { Value x; x.v = Ref{id}; return x; }

    bool IsNull() const { return std::holds_alternative<Null>(v); }
    const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&v); }
    std::optional<ObjectId> AsRef() const {
        if (auto* r = std::get_if<Ref>(&v)) return r->id;
        return std::nullopt;
    }
    bool operator==(const Value&) const = default;
};

// The declared type of a member or of an array's elements (BinaryTypeEnumeration with its
// additional information).
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string className;                            // SystemClass and Class
    std::string library;                              // Class: the library's name

    static MemberType Prim(PrimitiveType t) { return {BinaryType::Primitive, t, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType PrimArray(PrimitiveType t) { return {BinaryType::PrimitiveArray, t, {}, {}}; }

    bool operator==(const MemberType& o) const;
};

struct Member {
    std::string name;
    // Absent when the class record carried no type information (ClassWithMembers,
    // SystemClassWithMembers) and none was known out of band (ReadOptions::memberTypes);
    // every value is then a record of its own.
    std::optional<MemberType> type;
    Value value;
    bool operator==(const Member&) const = default;
};

struct ClassObject {
    std::string name;
    std::string library;   // the library's name; empty for a system class
    bool system = false;   // a class of the core library (no BinaryLibrary)
    std::vector<Member> members;

    const Member* Find(std::string_view memberName) const;
    bool operator==(const ClassObject&) const = default;
};

struct StringObject {
    std::string value;  // valid UTF-8
    bool operator==(const StringObject&) const = default;
};

struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    MemberType elementType;
    std::vector<std::int32_t> lengths{0};      // one per dimension (rank = lengths.size())
    std::vector<std::int32_t> lowerBounds;     // empty, or one per dimension (the *Offset shapes)
    std::vector<Value> elements;               // row-major; product of lengths

    static ArrayObject OfPrimitives(PrimitiveType type, std::vector<Value> values);
    static ArrayObject OfInt32(std::span<const std::int32_t> values);
    bool operator==(const ArrayObject&) const = default;
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

struct Graph {
    ObjectId root = 0;
    std::map<ObjectId, Object> objects;

    // Adds an object under the next free positive id and returns that id.
    ObjectId Add(Object object);
    const Object* Find(ObjectId id) const;
    const ClassObject* FindClass(ObjectId id) const;
    const StringObject* FindString(ObjectId id) const;
    const ArrayObject* FindArray(ObjectId id) const;

    bool operator==(const Graph&) const = default;
};

// Member types known out of band, for class records that carry none (ClassWithMembers and
// SystemClassWithMembers, written e.g. with FormatterTypeStyle.TypesWhenNeeded, where the
// writer puts primitive values raw and relies on the reader knowing the class). Called with the
// class name, its library name (empty for a system class or a library not yet seen) and the
// member names; returns one type per member, or nullopt when the class is unknown, in which
// case every member value must be a record of its own (MemberPrimitiveTyped for primitives).
using MemberTypesHint = std::function<std::optional<std::vector<MemberType>>(
    std::string_view className, std::string_view library, const std::vector<std::string>& memberNames)>;

struct ReadOptions {
    MemberTypesHint memberTypes;
    // The format allows reference cycles; a save file never has them, so they are refused
    // unless allowed here.
    bool allowCycles = false;
    // Objects nested inline (a class record as the value of a member) deeper than this fail.
    int maxDepth = 64;
    // Array slots filled from ObjectNullMultiple records cost no bytes; this bounds them.
    std::size_t maxNullSlots = std::size_t{1} << 20;
    // Objects, class members and array elements together. Each costs the reader tens of bytes
    // of memory while it may cost the stream one, so a caller that knows its graph is small
    // bounds the memory a damaged stream can take.
    std::size_t maxItems = std::size_t{1} << 24;
};

struct WriteOptions {
    // Write a repeated class layout as ClassWithId (as the reference writer does) instead of
    // writing its ClassWithMembersAndTypes again.
    bool reuseClassMetadata = true;
};

// Decodes one serialization stream (header to MessageEnd, nothing after it).
Result<Graph> ReadNrbf(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

// Encodes the graph reachable from `graph.root`. Fails (with a reason) on a graph the format
// cannot carry: a missing root or referenced object, a value that does not fit its declared
// type, invalid UTF-8, an array whose element count does not match its lengths.
Result<std::vector<std::uint8_t>> WriteNrbf(const Graph& graph, const WriteOptions& options = {});

}  // namespace eng::nrbf
