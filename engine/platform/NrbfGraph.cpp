// The NRBF graph model and the checks the reader and the writer share.
#include <cstring>
#include <type_traits>

#include "engine/platform/Nrbf.h"
#include "engine/platform/NrbfInternal.h"

namespace eng::nrbf {
namespace {

// The same bits seen as another type of the same size (std::bit_cast, which the browser
// build's library lacks).
template <typename To, typename From>
To BitsOf(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
    To to;
    // Copying the bytes keeps this defined behaviour; reading the value through a cast pointer
    // would break the aliasing rules.
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

}  // namespace

// There is no default case, so a compiler can warn when an enumerator is added without a name
// here.
std::string_view Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    // Reached by values cast from a number that matches no enumerator, so error texts can name a
    // bad type without a prior check.
    return "invalid primitive type";
}

std::string_view Name(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive: return "Primitive";
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "SystemClass";
        case BinaryType::Class: return "Class";
        case BinaryType::ObjectArray: return "ObjectArray";
        case BinaryType::StringArray: return "StringArray";
        case BinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    return "invalid binary type";
}

// Tests the number, so a byte cast straight to the enum can be passed in. The format leaves 4
// unassigned and numbers Null and String 17 and 18, which have no raw value on the wire: 3 and 5
// pass, while 0, 4, 17 and 200 fail.
bool IsValuePrimitive(PrimitiveType type) {
    const auto v = static_cast<std::uint8_t>(type);
    return v >= 1 && v <= 16 && v != 4;
}

Primitive Primitive::Double(double v) { return {PrimitiveType::Double, BitsOf<std::uint64_t>(v), {}}; }
// The 32-bit pattern sits in the low half of `bits` with the upper half zero, and AsSingle narrows
// back to it. The accessors do not look at `type`, so the caller must know which kind was stored.
Primitive Primitive::Single(float v) { return {PrimitiveType::Single, BitsOf<std::uint32_t>(v), {}}; }
double Primitive::AsDouble() const { return BitsOf<double>(bits); }
float Primitive::AsSingle() const { return BitsOf<float>(static_cast<std::uint32_t>(bits)); }

// Compares just the fields that the binary kind gives meaning to. Two String types are equal
// whatever is left in `primitive` or `className`, and a SystemClass ignores `library`.
bool MemberType::operator==(const MemberType& o) const {
    if (binary != o.binary) return false;
    switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return primitive == o.primitive;
        case BinaryType::SystemClass: return className == o.className;
        case BinaryType::Class: return className == o.className && library == o.library;
        default: return true;
    }
}

// Linear search; with duplicate names the first member wins. The pointer goes into `members`, so
// it dies when that vector reallocates.
const Member* ClassObject::Find(std::string_view memberName) const {
    for (const Member& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

// Builds a rank-1 array. The values are not compared with `type` here; a mismatch only shows when
// CheckSlot looks at the elements.
ArrayObject ArrayObject::OfPrimitives(PrimitiveType type, std::vector<Value> values) {
    ArrayObject a;
    a.elementType = MemberType::Prim(type);
    // The length must be taken before the next line moves the vector away and leaves its size
    // unspecified.
    a.lengths = {static_cast<std::int32_t>(values.size())};
    a.elements = std::move(values);
    return a;
}

ArrayObject ArrayObject::OfInt32(std::span<const std::int32_t> values) {
    std::vector<Value> v;
    v.reserve(values.size());
    for (std::int32_t x : values) v.emplace_back(Primitive::Int32(x));
    return OfPrimitives(PrimitiveType::Int32, std::move(v));
}

// Picks the id after the largest one in use, so gaps are not refilled: with objects 3 and 7 the
// new one is 8. An empty graph starts at 1.
ObjectId Graph::Add(Object object) {
    ObjectId id = objects.empty() ? 1 : objects.rbegin()->first + 1;
    // A graph may hold negative ids, but MemberReference needs a positive one. If the largest id
    // is -5, the candidate -4 becomes 1.
    if (id <= 0) id = 1;
    while (objects.count(id)) ++id;
    objects.emplace(id, std::move(object));
    return id;
}

const Object* Graph::Find(ObjectId id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}
// Null means either that the id is missing or that the object is of another kind; call Find to
// tell these apart. FindString and FindArray behave the same way.
const ClassObject* Graph::FindClass(ObjectId id) const {
    const Object* o = Find(id);
    return o ? std::get_if<ClassObject>(o) : nullptr;
}
const StringObject* Graph::FindString(ObjectId id) const {
    const Object* o = Find(id);
    return o ? std::get_if<StringObject>(o) : nullptr;
}
const ArrayObject* Graph::FindArray(ObjectId id) const {
    const Object* o = Find(id);
    return o ? std::get_if<ArrayObject>(o) : nullptr;
}

namespace detail {

// Takes the raw byte, not the enum, so that bytes outside the enumeration (18 to 20, or 23 and up)
// can be reported too.
std::string_view RecordName(std::uint8_t recordType) {
    switch (recordType) {
        case 0: return "SerializationHeaderRecord";
        case 1: return "ClassWithId";
        case 2: return "SystemClassWithMembers";
        case 3: return "ClassWithMembers";
        case 4: return "SystemClassWithMembersAndTypes";
        case 5: return "ClassWithMembersAndTypes";
        case 6: return "BinaryObjectString";
        case 7: return "BinaryArray";
        case 8: return "MemberPrimitiveTyped";
        case 9: return "MemberReference";
        case 10: return "ObjectNull";
        case 11: return "MessageEnd";
        case 12: return "BinaryLibrary";
        case 13: return "ObjectNullMultiple256";
        case 14: return "ObjectNullMultiple";
        case 15: return "ArraySinglePrimitive";
        case 16: return "ArraySingleObject";
        case 17: return "ArraySingleString";
        case 21: return "MethodCall";
        case 22: return "MethodReturn";
        // RecordText in the reader compares against this exact text to decide whether to print the
        // number, so both must change together.
        default: return "unknown record";
    }
}

// Exact for the fixed-width types, where ReadPrimitive uses it as the number of bytes to read, and
// a lower bound for Char and Decimal. It must not return 0, because ArrayRecord divides by it.
std::size_t MinWireSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 1;
    }
}

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        std::uint32_t cp;
        // Each lead byte gives the number of continuation bytes and the top bits of the code
        // point. C0 and C1 are left out because they could only start overlong forms, and F5 and
        // up because they would pass U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return false;
        // The sequence needs `extra` + 1 bytes counting the lead, so having exactly `extra` left
        // is already too short.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends
            // as 0x20AC.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 is an overlong zero, and ED A0 80
        // decodes to the surrogate 0xD800.
        if (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        // F0 80 80 80 is overlong, and F4 90 80 80 gives 0x110000, one past the last code point.
        if (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        p += extra + 1;
    }
    return true;
}

// Accepts "0", "-12.50" and "007"; refuses "", "-", ".5", "5." and "+5". There is no exponent form
// and no check of the numeric range.
bool IsValidDecimalText(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t intStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == intStart) return false;
    if (i < t.size() && t[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == fracStart) return false;
    }
    // Anything left over, such as a second point or a space, leaves `i` short of the end. The
    // 64-character limit counts the sign and the point.
    return i == t.size() && t.size() <= 64;
}

// For types that did not come through the reader's byte checks, such as those from
// ReadOptions::memberTypes. `why` is written only on failure.
bool CheckType(const MemberType& t, std::string& why) {
    const auto b = static_cast<std::uint8_t>(t.binary);
    if (b > 7) {
        why = "invalid binary type " + std::to_string(b);
        return false;
    }
    // `primitive` matters for these two kinds alone; for the others it may hold anything.
    if ((t.binary == BinaryType::Primitive || t.binary == BinaryType::PrimitiveArray) &&
        !IsValuePrimitive(t.primitive)) {
        why = "invalid primitive type " + std::to_string(static_cast<int>(t.primitive));
        return false;
    }
    if ((t.binary == BinaryType::SystemClass || t.binary == BinaryType::Class) &&
        (t.className.empty() || !detail::IsValidUtf8(t.className) || !detail::IsValidUtf8(t.library))) {
        why = "a class type without a valid name";
        return false;
    }
    return true;
}

std::string Quote(std::string_view text) {
    std::string out = "'";
    // A text of 49 characters becomes 45 plus "...", which is again 48 between the quotes.
    if (text.size() > 48) {
        out.append(text.substr(0, 45));
        out += "...";
    } else {
        out.append(text);
    }
    // Control characters would break up a one-line error message.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    out += "'";
    return out;
}

// An empty result means the value fits. The reason is a noun phrase such as "null in a primitive
// Int32 slot", because CheckValues puts it after the word "holds".
std::optional<std::string> CheckSlot(const Graph& graph, const std::optional<MemberType>& type,
                                     const Value& value) {
    if (const Primitive* p = value.AsPrimitive()) {
        if (!IsValuePrimitive(p->type)) return "a primitive value of invalid type";
        if (!type) return std::nullopt;
        if (type->binary == BinaryType::Primitive) {
            if (type->primitive != p->type)
                return "a " + std::string(Name(p->type)) + " value in a " +
                       std::string(Name(type->primitive)) + " slot";
            return std::nullopt;
        }
        // An Object slot takes a boxed primitive; the remaining kinds need a reference or null.
        if (type->binary == BinaryType::Object) return std::nullopt;
        return "a primitive value in a " + std::string(Name(type->binary)) + " slot";
    }
    if (type && type->binary == BinaryType::Primitive)
        return std::string(value.IsNull() ? "null" : "a reference") + " in a primitive " +
               std::string(Name(type->primitive)) + " slot";
    const std::optional<ObjectId> ref = value.AsRef();
    if (!ref) return std::nullopt;  // null fits every non-primitive slot
    // The lookup needs the complete graph, since a reference may come before its object in the
    // stream. It precedes the untyped exit, so a dangling reference is refused in an untyped
    // member too.
    const Object* target = graph.Find(*ref);
    if (!target) return "a reference to missing object " + std::to_string(*ref);
    if (!type) return std::nullopt;
    const bool isString = std::holds_alternative<StringObject>(*target);
    const ArrayObject* array = std::get_if<ArrayObject>(target);
    switch (type->binary) {
        case BinaryType::Object: return std::nullopt;
        case BinaryType::String:
            if (!isString) return "a non-string object " + std::to_string(*ref) + " in a String slot";
            return std::nullopt;
        // The target's class name is not compared with the declared one.
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // A class-typed slot holds a class instance, or an array whose type the class
            // name spells (the reference writer types a Foo[] member as Class "Foo[]").
            if (isString) return "string object " + std::to_string(*ref) + " in a " +
                                 std::string(Name(type->binary)) + " slot";
            return std::nullopt;
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray: {
            if (!array) return "non-array object " + std::to_string(*ref) + " in a " +
                               std::string(Name(type->binary)) + " slot";
            // The three array kinds want an exact element type, so an array of String elements
            // does not fit an ObjectArray slot.
            const MemberType& e = array->elementType;
            const bool fits =
                (type->binary == BinaryType::ObjectArray && e.binary == BinaryType::Object) ||
                (type->binary == BinaryType::StringArray && e.binary == BinaryType::String) ||
                (type->binary == BinaryType::PrimitiveArray && e.binary == BinaryType::Primitive &&
                 e.primitive == type->primitive);
            // These kinds describe one-dimensional arrays only, so a rectangular Int32 array is
            // refused in a PrimitiveArray slot even though its element type matches.
            if (!fits || array->lengths.size() != 1)
                return "array object " + std::to_string(*ref) + " does not match its " +
                       std::string(Name(type->binary)) + " slot";
            return std::nullopt;
        }
        // Already settled above; listed so that the switch names every binary type.
        case BinaryType::Primitive: break;
    }
    return std::nullopt;
}

}  // namespace detail
}  // namespace eng::nrbf
