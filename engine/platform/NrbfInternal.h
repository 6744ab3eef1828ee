#pragma once
// Pieces shared by the NRBF reader and writer; not part of the engine's interface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Nrbf.h"

namespace eng::nrbf::detail {

// RecordTypeEnumeration ([MS-NRBF] 2.1.2.1).
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

std::string_view RecordName(std::uint8_t recordType);

// The largest tick count of a .NET DateTime (31 December 9999, 23:59:59.9999999).
inline constexpr std::uint64_t kMaxDateTimeTicks = 3155378975999999999ull;

// Fewest bytes a raw value of the type takes on the wire (Char and Decimal vary).
std::size_t MinWireSize(PrimitiveType type);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// Decimal text as the reference writer produces it: [-]digits[.digits].
bool IsValidDecimalText(std::string_view text);

// Whether `value` may sit in a slot of declared type `type` (absent: an untyped member,
// which takes anything). Returns the reason when it may not.
std::optional<std::string> CheckSlot(const Graph& graph, const std::optional<MemberType>& type,
                                     const Value& value);

// Whether a member type is one the format can carry (valid enumeration values, class names).
bool CheckType(const MemberType& type, std::string& why);

std::string Quote(std::string_view text);  // 'text', shortened to a readable length

}  // namespace eng::nrbf::detail
