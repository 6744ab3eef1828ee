/*
 * Builds byte streams by chained calls: each append method adds to one growing vector and returns
 * the same object. Small writers for bytes, integers and strings are combined into whole records.
 * Nothing checks that the records fit together, so tests can write damaged streams as easily as
 * valid ones, and the order of calls is the order of bytes.
 */
#pragma once
// Hand assembly of MS-NRBF byte fixtures for the tests, written from the published format
// ([MS-NRBF] sections 2.1-2.6) and independent of the engine's writer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nrbftest {

// Record type bytes (RecordTypeEnumeration).
enum : std::uint8_t {
    kHeader = 0, kClassWithId = 1, kSystemClassWithMembers = 2, kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5, kBinaryObjectString = 6,
    kBinaryArray = 7, kMemberPrimitiveTyped = 8, kMemberReference = 9, kObjectNull = 10,
    kMessageEnd = 11, kBinaryLibrary = 12, kObjectNullMultiple256 = 13, kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15, kArraySingleObject = 16, kArraySingleString = 17,
};
// BinaryTypeEnumeration.
enum : std::uint8_t {
    bPrimitive = 0, bString = 1, bObject = 2, bSystemClass = 3, bClass = 4, bObjectArray = 5,
    bStringArray = 6, bPrimitiveArray = 7,
};
// PrimitiveTypeEnumeration.
enum : std::uint8_t {
    // The tests write the values left out here, 4, 17 and 18, as plain numbers where they need an
    // invalid type.
    pBoolean = 1, pByte = 2, pChar = 3, pDecimal = 5, pDouble = 6, pInt16 = 7, pInt32 = 8,
    pInt64 = 9, pSByte = 10, pSingle = 11, pTimeSpan = 12, pDateTime = 13, pUInt16 = 14,
    pUInt32 = 15, pUInt64 = 16,
};

class Bytes {
public:
    Bytes() = default;
    Bytes(std::initializer_list<std::uint8_t> b) : m_v(b) {}

    Bytes& u8(std::uint8_t b) { m_v.push_back(b); return *this; }
    Bytes& raw(std::initializer_list<std::uint8_t> b) { m_v.insert(m_v.end(), b); return *this; }
    // Writes the low n bytes of v, lowest first, so le(7, 2) gives 07 00. n must not exceed 8,
    // since a shift by 64 is undefined.
    Bytes& le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) m_v.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
    // LengthPrefixedString: 7-bit variable-length byte count, then the UTF-8 bytes.
    Bytes& str(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        // Seven bits go out per byte, lowest group first, with the top bit meaning that more
        // follow. A size of 300 gives AC 02, and an empty string gives a single 00.
        while (n >= 0x80) { m_v.push_back(static_cast<std::uint8_t>(n | 0x80)); n >>= 7; }
        m_v.push_back(static_cast<std::uint8_t>(n));
        m_v.insert(m_v.end(), s.begin(), s.end());
        return *this;
    }
    // other must not be this same object, because insert may not take a range from the vector it
    // changes.
    Bytes& add(const Bytes& other) { m_v.insert(m_v.end(), other.m_v.begin(), other.m_v.end()); return *this; }

    // Records.
    Bytes& header(std::int32_t root = 1, std::int32_t headerId = -1, std::int32_t major = 1, std::int32_t minor = 0) {
        return u8(kHeader).i32(root).i32(headerId).i32(major).i32(minor);
    }
    Bytes& library(std::int32_t id, std::string_view name) { return u8(kBinaryLibrary).i32(id).str(name); }
    Bytes& string(std::int32_t id, std::string_view value) { return u8(kBinaryObjectString).i32(id).str(value); }
    Bytes& ref(std::int32_t id) { return u8(kMemberReference).i32(id); }
    Bytes& null() { return u8(kObjectNull); }
    Bytes& end() { return u8(kMessageEnd); }
    // ClassInfo: ObjectId, Name, MemberCount, MemberNames.
    Bytes& classInfo(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
        // Ends after the names. Member types, the library id and the values are left to the
        // caller.
        i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) str(m);
        return *this;
    }

    const std::vector<std::uint8_t>& v() const { return m_v; }
    // Lets a Bytes go straight to code that takes a vector. The reference lasts only as long as
    // this object.
    operator const std::vector<std::uint8_t>&() const { return m_v; }
    std::size_t size() const { return m_v.size(); }

private:
    std::vector<std::uint8_t> m_v;
};

}  // namespace nrbftest
