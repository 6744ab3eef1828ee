/*
 * Feeds hand-assembled byte streams to the NRBF reader and checks the resulting object graph or
 * the error text. The first tests cover legal arrangements of records, then a table of damaged
 * streams pairs each with a fragment of its expected message. The last group takes two larger
 * streams from RichStreams and rewrites, truncates and randomly edits them. Nested objects,
 * strings and arrays are held in the graph by id, so the checks look for a reference in the slot
 * and then find the object by that id.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/platform/Nrbf.h"
#include "tests/engine/platform/NrbfTestBytes.h"

namespace {

using namespace eng::nrbf;
using namespace nrbftest;

// The default options refuse cycles and inline nesting deeper than 64, as later tests show, so a
// stream that needs either must pass its own options.
Result<Graph> Read(const Bytes& b, const ReadOptions& o = {}) { return ReadNrbf(b.v(), o); }

// ------------------------------------------------------------------ legal arrangements

TEST(NrbfReader, UntypedSystemClassWithBoxedValues) {
    Bytes b;
    // This record kind carries no member types, so each value must be a full record that tells its
    // own kind. It has no library id either, which is why an empty library is expected below.
    b.header().u8(kSystemClassWithMembers).classInfo(1, "System.Thing", {"a", "b", "c", "d"});
    b.u8(kMemberPrimitiveTyped).u8(pInt64).le(9, 8).string(2, "s").null().ref(2).end();
    auto g = Read(b);
    ASSERT_TRUE(g) << g.error();
    const ClassObject* c = g->FindClass(1);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->system);
    EXPECT_EQ(c->library, "");
    EXPECT_FALSE(c->members[0].type);
    EXPECT_EQ(c->members[0].value, Value(Primitive::Int64(9)));
    // The string written inline in b and the reference in d both come out as a reference to object
    // 2.
    EXPECT_EQ(c->members[1].value, Value::MakeRef(2));
    EXPECT_TRUE(c->members[2].value.IsNull());
    EXPECT_EQ(c->members[3].value, Value::MakeRef(2));
}

TEST(NrbfReader, UntypedClassWithLayoutKnownOutOfBand) {
    Bytes b;
    // The 2 after the class info is the library id. The value of n then follows as four bare bytes
    // with no record type in front, so the reader can place them only if it is told that n is an
    // Int32.
    b.header().library(2, "L").u8(kClassWithMembers).classInfo(1, "K", {"n", "s"}).i32(2);
    b.i32(-7).string(3, "t").end();
    ReadOptions o;
    std::string seenLibrary;
    o.memberTypes = [&](std::string_view cls, std::string_view lib,
                        const std::vector<std::string>& names) -> std::optional<std::vector<MemberType>> {
        // Kept to show that the callback receives the library's name and not its id.
        seenLibrary = lib;
        if (cls == "K" && names == std::vector<std::string>{"n", "s"})
            return std::vector<MemberType>{MemberType::Prim(PrimitiveType::Int32), MemberType::String()};
        return std::nullopt;
    };
    auto g = Read(b, o);
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(seenLibrary, "L");
    EXPECT_EQ(g->FindClass(1)->members[0].value, Value(Primitive::Int32(-7)));
    EXPECT_EQ(g->FindClass(1)->members[1].type, MemberType::String());
    // Without the layout, the raw integer is not a record.
    auto raw = Read(b);
    // -7 is stored as F9 FF FF FF, and 0xF9 is no record type, so reading stops at the first
    // member.
    ASSERT_FALSE(raw);
    EXPECT_NE(raw.error().find("as the value of a member"), std::string::npos) << raw.error();
    // A layout of the wrong size is refused.
    o.memberTypes = [](auto, auto, const auto&) { return std::optional<std::vector<MemberType>>(std::vector<MemberType>{}); };
    // An empty list is not the same as nullopt: it says the layout is known, and its size is then
    // compared with the two member names.
    auto wrong = Read(b, o);
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().find("do not match its 2 members"), std::string::npos) << wrong.error();
}

TEST(NrbfReader, ClassWithIdChainsAndForwardReferences) {
    Bytes b;
    b.header(10).library(2, "L");
    // The root refers forward to 11, 12 and 13, which come later.
    b.u8(kClassWithMembersAndTypes).classInfo(10, "Node", {"v", "next"}).raw({bPrimitive, bObject}).u8(pInt32).i32(2);
    b.i32(1).ref(11);
    // A ClassWithId holds its own id, the id of an object whose class layout it borrows, and then
    // the bare values. Here 11 borrows from 10, so v is 2 and next refers to 12.
    b.u8(kClassWithId).i32(11).i32(10).i32(2).ref(12);
    // Object 12 borrows from 11, which had itself borrowed from 10. A borrowed layout must
    // therefore be usable under the borrower's id too.
    b.u8(kClassWithId).i32(12).i32(11).i32(3).ref(13);  // metadata of a ClassWithId record
    b.string(13, "end").end();
    auto g = Read(b);
    ASSERT_TRUE(g) << g.error();
    // The root id is taken from the header.
    EXPECT_EQ(g->root, 10);
    EXPECT_EQ(g->FindClass(12)->name, "Node");
    EXPECT_EQ(g->FindClass(12)->library, "L");
    EXPECT_EQ(g->FindClass(12)->members[0].value, Value(Primitive::Int32(3)));
    EXPECT_EQ(g->FindString(13)->value, "end");
}

TEST(NrbfReader, ObjectArrayWithInlineObjectsAndNullRuns) {
    Bytes b;
    // The eight slots are filled by two nulls, a class, a character, three nulls and a nested
    // array: 2 + 1 + 1 + 3 + 1.
    b.header().u8(kArraySingleObject).i32(1).i32(8);
    b.u8(kObjectNullMultiple).i32(2);
    // A library record takes up no slot. It defines library 5 for the class that follows.
    b.library(5, "Lib");  // between elements
    b.u8(kClassWithMembersAndTypes).classInfo(-3, "Inline", {"x"}).u8(bPrimitive).u8(pByte).i32(5).u8(0x42);
    // A Char is stored as UTF-8: the three bytes E4 B8 AD decode to the single UTF-16 unit U+4E2D.
    b.u8(kMemberPrimitiveTyped).u8(pChar).raw({0xE4, 0xB8, 0xAD});
    b.u8(kObjectNullMultiple256).u8(3);
    b.u8(kArraySingleString).i32(4).i32(2).string(6, "a").null();
    b.end();
    auto g = Read(b);
    ASSERT_TRUE(g) << g.error();
    const ArrayObject* a = g->FindArray(1);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->elements.size(), 8u);
    EXPECT_TRUE(a->elements[0].IsNull());
    EXPECT_TRUE(a->elements[1].IsNull());
    EXPECT_EQ(a->elements[2], Value::MakeRef(-3));  // an inline object may have a negative id
    EXPECT_EQ(g->FindClass(-3)->members[0].value, Value(Primitive::Byte(0x42)));
    EXPECT_EQ(a->elements[3], Value(Primitive::Char(u'\u4e2d')));
    // The run of three covers slots 4 to 6, which puts the nested array in slot 7.
    EXPECT_TRUE(a->elements[6].IsNull());
    EXPECT_EQ(a->elements[7], Value::MakeRef(4));
    EXPECT_EQ(g->FindArray(4)->elements[0], Value::MakeRef(6));
}

TEST(NrbfReader, BinaryArrayShapes) {
    Bytes b;
    // The root holds only references, so the three arrays under test can follow as separate
    // top-level records.
    b.header().u8(kArraySingleObject).i32(1).i32(3).ref(2).ref(3).ref(4);
    // Jagged int[][]: elements are arrays (inline, reference, null).
    b.u8(kBinaryArray).i32(2).u8(1).i32(1).i32(3).u8(bPrimitiveArray).u8(pInt32);
    // Object 5 is written inline in the first slot and named again in the second. Its fields are
    // the id, the length 1, the element type and the value 7.
    b.u8(kArraySinglePrimitive).i32(5).i32(1).u8(pInt32).i32(7).ref(5).null();
    // Rectangular with offsets, 2 x 2 of Int16.
    b.u8(kBinaryArray).i32(3).u8(5).i32(2).i32(2).i32(2).i32(-1).i32(10).u8(bPrimitive).u8(pInt16);
    // The fields before this are shape code 5, rank 2, the lengths 2 and 2, and the lower bounds
    // -1 and 10. The eight bytes are four little-endian Int16 values in one flat run, so index 3
    // holds 4.
    b.raw({1, 0, 2, 0, 3, 0, 4, 0});
    // Single of a system class.
    b.u8(kBinaryArray).i32(4).u8(0).i32(1).i32(1).u8(bSystemClass).str("System.Version").null();
    b.end();
    auto g = Read(b);
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(g->FindArray(2)->shape, ArrayShape::Jagged);
    EXPECT_EQ(g->FindArray(2)->elements[1], Value::MakeRef(5));
    EXPECT_EQ(g->FindArray(3)->lowerBounds, (std::vector<std::int32_t>{-1, 10}));
    EXPECT_EQ(g->FindArray(3)->elements[3], Value(Primitive::Int16(4)));
    EXPECT_EQ(g->FindArray(4)->elementType, MemberType::SystemClass("System.Version"));
}

TEST(NrbfReader, LibraryOfAMemberTypeMayComeLater) {
    Bytes b;
    // Member y is typed as class Y of library 7 before that library is defined. The reader can
    // settle the library name only after it has read further.
    b.header().library(2, "A").u8(kClassWithMembersAndTypes).classInfo(1, "X", {"y"}).u8(bClass);
    b.str("Y").i32(7).i32(2).ref(3);
    b.library(7, "B").u8(kClassWithMembersAndTypes).classInfo(3, "Y", {}).i32(7).end();
    auto g = Read(b);
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(g->FindClass(1)->members[0].type, MemberType::Class("Y", "B"));
}

TEST(NrbfReader, LongStringsAndEveryLengthEncoding) {
    // The sizes sit on both sides of each step in the length prefix: 127 takes one byte, 128 and
    // 16383 take two, 16384 and 70000 take three.
    for (std::size_t n : {0u, 1u, 127u, 128u, 16383u, 16384u, 70000u}) {
        const std::string s(n, 'q');
        auto g = Read(Bytes().header().string(1, s).end());
        ASSERT_TRUE(g) << n << ": " << g.error();
        EXPECT_EQ(g->FindString(1)->value, s);
    }
    // A length written with more bytes than needed is still a valid 7-bit encoding.
    auto g = Read(Bytes().header().u8(kBinaryObjectString).i32(1).raw({0x82, 0x00}).raw({'o', 'k'}).end());
    // 0x82 carries the value 2 plus the continuation bit, and 0x00 adds nothing, so the length is
    // 2.
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(g->FindString(1)->value, "ok");
}

TEST(NrbfReader, CyclesOnlyWhenAllowed) {
    Bytes b;
    // Object 1 points to 3, and 3 points back to 1. Both references have a target, so the cycle is
    // the only reason to refuse.
    b.header().library(2, "L").u8(kClassWithMembersAndTypes).classInfo(1, "N", {"next"}).u8(bObject).i32(2);
    b.ref(3).u8(kClassWithId).i32(3).i32(1).ref(1).end();
    auto refused = Read(b);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("reference cycle"), std::string::npos) << refused.error();
    ReadOptions o;
    o.allowCycles = true;
    auto g = Read(b, o);
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(g->FindClass(3)->members[0].value, Value::MakeRef(1));
    // Writing a cyclic graph terminates (each object is written once).
    auto bytes = WriteNrbf(*g);
    ASSERT_TRUE(bytes) << bytes.error();
    // The written bytes still hold the cycle, so reading them back needs the same options.
    EXPECT_TRUE(ReadNrbf(*bytes, o));
}

TEST(NrbfReader, DepthLimitOfInlineObjects) {
    // Each class record stops just before the value of its only member, so the next record becomes
    // that value and sits one level deeper. The final null fills the innermost slot, and with it
    // the whole chain is complete.
    auto nested = [](int depth) {
        Bytes b;
        b.header().library(2, "L");
        for (int i = 0; i < depth; ++i)
            b.u8(kClassWithMembersAndTypes).classInfo(i + 1, "N", {"c"}).u8(bObject).i32(2);
        b.null().end();
        return b;
    };
    EXPECT_TRUE(Read(nested(60)));
    auto deep = Read(nested(100000));  // would overflow the stack if unbounded
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error().find("nested deeper than 64"), std::string::npos) << deep.error();
    ReadOptions o;
    o.maxDepth = 200;
    // 150 is past the default limit and below the raised one, so this passes only if the option is
    // honoured.
    EXPECT_TRUE(Read(nested(150), o));
}

// ------------------------------------------------------------------ damage

struct Damage {
    // Shown by SCOPED_TRACE, so a failing row can be found in the table.
    const char* name;
    Bytes bytes;
    // A fragment that the error must contain. It leaves out the byte position at the front, so a
    // row need not change when its stream shifts by a few bytes.
    const char* reason;
};

// Starts a class with one member m and stops before its value, so the caller appends whatever the
// slot should hold. info is the extra data that some binary types need, such as a primitive type
// byte or a class name with its library id. The class names library 2, which the surrounding
// stream has to define.
Bytes Typed(std::int32_t id, std::uint8_t binaryType, std::initializer_list<std::uint8_t> info) {
    Bytes b;
    b.u8(kClassWithMembersAndTypes).classInfo(id, "C", {"m"}).u8(binaryType).raw(info).i32(2);
    return b;
}

// Rows with a huge count declare far more than the stream holds, for example 2147483647 Int32
// values with data for just one. They expect an error that quotes the count, so the size has to be
// weighed against the bytes left and not simply allocated. The row for a huge object array
// differs: its elements are records of varying size, and it is expected to fail as truncated.
std::vector<Damage> Damages() {
    // Header and library 2, the common start of rows that contain a class record.
    const Bytes lib = Bytes().header().library(2, "L");
    // Appends to a copy, so the shared prefix stays the same from row to row.
    auto with = [&](const Bytes& body) { return Bytes(lib).add(body); };
    // Several rows sit right at a limit. The length FF FF FF FF 07 decodes to 2147483647 and is
    // refused for lack of data, while 08 as fifth byte would set bit 31 and is refused as an
    // encoding. 0x10000 by 0x10000 is 2^32 elements, which would wrap to 0 in 32 bits. The row
    // with a string in a Class slot spells its type by hand: name length 1, the letter D, then
    // library id 2 in four bytes.
    std::vector<Damage> d = {
        {"empty", Bytes(), "truncated header"},
        {"not a header", Bytes().u8(5).i32(1).i32(-1).i32(1).i32(0), "not an MS-NRBF stream"},
        {"version 2.0", Bytes().header(1, -1, 2, 0).end(), "unsupported format version 2.0"},
        {"version 1.1", Bytes().header(1, -1, 1, 1).end(), "unsupported format version 1.1"},
        {"no MessageEnd", Bytes().header().string(1, "x"), "no MessageEnd"},
        {"unknown record", Bytes().header().u8(99), "unknown record type 99 at top level"},
        {"record 18", Bytes().header().u8(18), "unknown record type 18 at top level"},
        {"second header", Bytes().header().header(), "second SerializationHeaderRecord"},
        {"reference at top level", Bytes().header().ref(1).end(), "MemberReference record at top level"},
        {"null at top level", Bytes().header().null().end(), "at top level"},
        {"method call", Bytes().header().u8(21), "MethodCall records are not supported"},
        {"trailing bytes", Bytes().header().string(1, "x").end().u8(0).u8(0), "2 bytes after MessageEnd"},
        {"root missing", Bytes().header(4).string(1, "x").end(), "root object 4 is not in the stream"},
        {"binary type 8", with(Typed(1, 8, {})).end(), "invalid binary type 8"},
        {"primitive type 0", with(Typed(1, bPrimitive, {0})).end(), "invalid primitive type 0"},
        {"primitive type 4", with(Typed(1, bPrimitive, {4})).end(), "invalid primitive type 4"},
        {"primitive type Null", with(Typed(1, bPrimitive, {17})).end(), "invalid primitive type 17"},
        {"primitive type String", with(Typed(1, bPrimitiveArray, {18})).end(), "invalid primitive type 18"},
        {"primitive type 200", with(Typed(1, bPrimitive, {200})).end(), "invalid primitive type 200"},
        {"array element type 17", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(0).u8(17).end(), "invalid array element type 17"},
        {"array shape 6", Bytes().header().u8(kBinaryArray).i32(1).u8(6).i32(1).i32(0).u8(bString).end(), "invalid binary array type 6"},
        {"rank 0", Bytes().header().u8(kBinaryArray).i32(1).u8(2).i32(0).u8(bString).end(), "invalid array rank 0"},
        {"rank 2 single", Bytes().header().u8(kBinaryArray).i32(1).u8(0).i32(2).i32(1).i32(1).u8(bString).end(), "invalid array rank 2"},
        {"rank 33", Bytes().header().u8(kBinaryArray).i32(1).u8(2).i32(33), "invalid array rank 33"},
        {"negative length", Bytes().header().u8(kArraySingleString).i32(1).i32(-1).end(), "negative array length -1"},
        {"negative member count", Bytes(lib).u8(kClassWithMembersAndTypes).i32(1).str("C").i32(-5), "negative member count"},
        {"huge member count", Bytes(lib).u8(kClassWithMembersAndTypes).i32(1).str("C").i32(0x7FFFFFFF).str("a"), "member count 2147483647 with"},
        {"huge Int32 array", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(0x7FFFFFFF).u8(pInt32).i32(1).end(), "array of 2147483647 Int32 values with"},
        {"huge Double array", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(0x10000000).u8(pDouble).end(), "array of 268435456 Double values"},
        {"huge rectangular array", Bytes().header().u8(kBinaryArray).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000), "more than 2^31 elements"},
        {"huge object array", Bytes().header().u8(kArraySingleObject).i32(1).i32(0x7FFFFFFF).null().null(), "truncated"},
        {"huge null run", Bytes().header().u8(kArraySingleObject).i32(1).i32(0x7FFFFFFF).u8(kObjectNullMultiple).i32(0x7FFFFFFF).end(), "null slots"},
        {"huge string", Bytes().header().u8(kBinaryObjectString).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).raw({'a'}).end(), "string of 2147483647 bytes with"},
        {"length fifth byte", Bytes().header().u8(kBinaryObjectString).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08}).end(), "invalid 7-bit length"},
        {"length six bytes", Bytes().header().u8(kBinaryObjectString).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}).end(), "invalid 7-bit length"},
        {"overlong UTF-8", Bytes().header().u8(kBinaryObjectString).i32(1).raw({2, 0xC0, 0x80}).end(), "not valid UTF-8"},
        {"surrogate UTF-8", Bytes().header().u8(kBinaryObjectString).i32(1).raw({3, 0xED, 0xA0, 0x80}).end(), "not valid UTF-8"},
        {"lone continuation", Bytes().header().u8(kBinaryObjectString).i32(1).raw({1, 0x80}).end(), "not valid UTF-8"},
        {"beyond U+10FFFF", Bytes().header().u8(kBinaryObjectString).i32(1).raw({4, 0xF4, 0x90, 0x80, 0x80}).end(), "not valid UTF-8"},
        {"cut UTF-8", Bytes().header().u8(kBinaryObjectString).i32(1).raw({2, 'a', 0xE4}).end(), "not valid UTF-8"},
        {"invalid member name", Bytes(lib).u8(kClassWithMembersAndTypes).i32(1).str("C").i32(1).raw({1, 0xFF}), "member name is not valid UTF-8"},
        {"boolean 2", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(1).u8(pBoolean).u8(2).end(), "Boolean byte 2"},
        {"char of 4 bytes", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(1).u8(pChar).raw({0xF0, 0x9F, 0x98, 0x80}).end(), "Char is not a UTF-8 character of the basic plane"},
        {"char surrogate", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(1).u8(pChar).raw({0xED, 0xA0, 0x80}).end(), "Char is not valid UTF-8"},
        {"decimal text", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(1).u8(pDecimal).str("1e5").end(), "Decimal text '1e5' is not a number"},
        {"decimal empty", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(1).u8(pDecimal).str("").end(), "is not a number"},
        {"DateTime beyond", Bytes().header().u8(kArraySinglePrimitive).i32(1).i32(1).u8(pDateTime).le(0x3FFFFFFFFFFFFFFFull, 8).end(), "DateTime ticks out of range"},
        {"duplicate object id", Bytes().header().string(1, "a").string(1, "b").end(), "duplicate object id 1"},
        {"duplicate of a class id", with(Typed(1, bString, {})).string(1, "self").end(), "duplicate object id 1"},
        {"duplicate library id", Bytes(lib).library(2, "M").end(), "duplicate library id 2"},
        {"object id 0", Bytes().header(0).string(0, "x").end(), "string object id 0 is not a valid id"},
        {"reference to 0", with(Typed(1, bString, {})).ref(0).end(), "MemberReference to non-positive id 0"},
        {"reference to negative", with(Typed(1, bString, {})).ref(-4).end(), "MemberReference to non-positive id -4"},
        {"dangling reference", with(Typed(1, bString, {})).ref(9).end(), "missing object 9"},
        {"string slot holds class", with(Typed(1, bString, {})).ref(3).u8(kClassWithId).i32(3).i32(1).string(4, "x").end(), "non-string object 3 in a String slot"},
        {"string slot holds primitive", with(Typed(1, bString, {})).u8(kMemberPrimitiveTyped).u8(pInt32).i32(1).end(), "a primitive value in a String slot"},
        {"primitive array slot holds string", with(Typed(1, bPrimitiveArray, {pInt32})).string(3, "x").end(), "non-array object 3"},
        {"primitive array slot of other type", with(Typed(1, bPrimitiveArray, {pInt32})).u8(kArraySinglePrimitive).i32(3).i32(0).u8(pInt16).end(), "does not match its PrimitiveArray slot"},
        {"class slot holds string", with(Typed(1, bClass, {'\x01', 'D', 2, 0, 0, 0})).string(3, "x").end(), "string object 3 in a Class slot"},
        {"self reference", with(Typed(1, bObject, {})).ref(1).end(), "reference cycle through object 1"},
        {"unknown metadata", Bytes(lib).u8(kClassWithId).i32(1).i32(7).end(), "ClassWithId refers to unknown class metadata 7"},
        {"unknown library", Bytes().header().u8(kClassWithMembersAndTypes).classInfo(1, "C", {}).i32(3).end(), "class 'C' refers to unknown library 3"},
        {"unknown member library", Bytes(lib).u8(kClassWithMembersAndTypes).classInfo(1, "C", {"m"}).u8(bClass).str("D").i32(8).i32(2).null().end(), "member type 'D' refers to unknown library 8"},
        {"empty class name", Bytes(lib).u8(kClassWithMembersAndTypes).classInfo(1, "", {}).i32(2).end(), "empty class name"},
        {"empty member class name", Bytes(lib).u8(kClassWithMembersAndTypes).classInfo(1, "C", {"m"}).u8(bClass).str("").i32(2).i32(2).null().end(), "empty class name in a member type"},
        {"null run overruns array", Bytes().header().u8(kArraySingleString).i32(1).i32(2).null().u8(kObjectNullMultiple256).u8(3).end(), "a run of 3 nulls with 1 array elements left"},
        {"null run of 0", Bytes().header().u8(kArraySingleString).i32(1).i32(2).u8(kObjectNullMultiple256).u8(0).end(), "ObjectNullMultiple256 of 0 nulls"},
        {"null multiple of 0", Bytes().header().u8(kArraySingleString).i32(1).i32(2).u8(kObjectNullMultiple).i32(0).end(), "ObjectNullMultiple of 0 nulls"},
        {"negative null count", Bytes().header().u8(kArraySingleString).i32(1).i32(2).u8(kObjectNullMultiple).i32(-1).end(), "negative null count"},
        {"null run reaches primitive member", Bytes(lib).u8(kClassWithMembersAndTypes).classInfo(1, "C", {"a", "b"}).raw({bString, bPrimitive}).u8(pInt32).i32(2).u8(kObjectNullMultiple256).u8(2).end(), "a run of nulls reaches a member of primitive type"},
        {"MessageEnd as a member value", with(Typed(1, bObject, {})).end(), "MessageEnd record as the value of a member"},
        {"header as an element", Bytes().header().u8(kArraySingleObject).i32(1).i32(1).u8(0), "SerializationHeaderRecord as the value of an array element"},
    };
    return d;
}

TEST(NrbfReader, RefusesDamageWithAOneLineReason) {
    for (const Damage& c : Damages()) {
        SCOPED_TRACE(c.name);
        auto g = Read(c.bytes);
        // A fatal failure ends the whole test, so rows after the first wrongly accepted stream are
        // not tried.
        ASSERT_FALSE(g);
        EXPECT_NE(g.error().find(c.reason), std::string::npos) << g.error();
        // With position 0, rfind can match only at the very start, so this requires the message to
        // begin with the byte position.
        EXPECT_EQ(g.error().rfind("at byte ", 0), 0u) << g.error();
        EXPECT_EQ(g.error().find('\n'), std::string::npos);
    }
}

// ------------------------------------------------------------------ robustness

// Streams with many record kinds, for the truncation and mutation sweeps.
std::vector<Bytes> RichStreams() {
    // The callers read these streams with default options and require success when they are
    // undamaged. Keep them free of cycles and of duplicate or dangling ids.
    std::vector<Bytes> out;
    {
        Bytes b;
        // The twelve slots take a string, a reference to it, two runs of two nulls, objects 4 and
        // 5, a boxed Char, array 8, object 9 and a reference to 10. An element added here must
        // raise the count as well.
        b.header(1).u8(kArraySingleObject).i32(1).i32(12);
        b.string(2, "s\xC3\xA9").ref(2).u8(kObjectNullMultiple256).u8(2).u8(kObjectNullMultiple).i32(2);
        b.library(3, "Lib").u8(kClassWithMembersAndTypes).classInfo(4, "C", {"a", "b", "c", "d", "e"});
        // The five binary type bytes come first, then the extra data in member order: Decimal for
        // a, class C of library 3 for c, Int64 for d. Members b and e need none.
        b.raw({bPrimitive, bString, bClass, bPrimitiveArray, bObject}).u8(pDecimal).str("C").i32(3).u8(pInt64).i32(3);
        // Values of object 4: Decimal is stored as text, b is null, c and d refer forward to 5 and
        // 6, and e is a boxed DateTime.
        b.str("-1.5").null().ref(5).ref(6).u8(kMemberPrimitiveTyped).u8(pDateTime).le(1234, 8);
        // Object 5 reuses the layout of 4, so its Decimal 2 goes in bare, without a record type
        // byte.
        b.u8(kClassWithId).i32(5).i32(4).str("2").string(7, "t").null().null().null();
        b.u8(kMemberPrimitiveTyped).u8(pChar).raw({0xC3, 0xA9});
        // A rectangular array of one row and two Single values; 0x3F800000 is 1.0 in IEEE 754.
        b.u8(kBinaryArray).i32(8).u8(2).i32(2).i32(1).i32(2).u8(bPrimitive).u8(pSingle).i32(0).i32(0x3F800000);
        b.u8(kSystemClassWithMembersAndTypes).classInfo(9, "System.S", {"x"}).u8(bSystemClass).str("System.T").null();
        // This fills the last slot. The next two records stand at top level and define objects 6
        // and 10, which were referred to earlier.
        b.ref(10);
        b.u8(kArraySinglePrimitive).i32(6).i32(2).u8(pInt64).le(1, 8).le(2, 8);
        b.u8(kClassWithMembers).classInfo(10, "U", {"p"}).i32(3).u8(kMemberPrimitiveTyped).u8(pUInt16).le(7, 2);
        b.end();
        out.push_back(b);
    }
    {
        Bytes b;
        // The root is object 20 although array 21 comes first, so the first object read cannot
        // simply be taken as the root.
        b.header(20).u8(kArraySingleString).i32(21).i32(3).string(22, "x").ref(22).null();
        b.library(2, "G").u8(kClassWithMembersAndTypes).classInfo(20, "R", {"arr", "n"}).raw({bStringArray, bPrimitive});
        // Completes the class with Boolean as the type of n and 2 as the library id, then gives
        // the values: array 21 and true.
        b.u8(pBoolean).i32(2).ref(21).u8(1).end();
        out.push_back(b);
    }
    return out;
}

TEST(NrbfReader, RichStreamsReadAndRewriteCanonically) {
    for (const Bytes& b : RichStreams()) {
        auto g = Read(b);
        ASSERT_TRUE(g) << g.error();
        auto bytes = WriteNrbf(*g);
        ASSERT_TRUE(bytes) << bytes.error();
        auto again = ReadNrbf(*bytes);
        ASSERT_TRUE(again) << again.error();
        auto bytes2 = WriteNrbf(*again);
        ASSERT_TRUE(bytes2);
        // Compares two outputs of the writer with each other. The hand-made input may lay out the
        // same graph differently, so it is not expected to match byte for byte.
        EXPECT_EQ(*bytes2, *bytes);
    }
}

TEST(NrbfReader, EveryTruncationFails) {
    for (const Bytes& b : RichStreams()) {
        const auto& v = b.v();
        // n runs from an empty stream up to one that lacks just the closing MessageEnd byte.
        for (std::size_t n = 0; n < v.size(); ++n) {
            auto g = ReadNrbf(std::span(v.data(), n));
            ASSERT_FALSE(g) << "length " << n;
            ASSERT_FALSE(g.error().empty());
        }
    }
}

TEST(NrbfReader, RandomDamageNeverCrashesAndWhatReadsAlsoWrites) {
    // The fixed seed gives the same edits on each run, so a failure can be repeated. Values are
    // reduced with % because the standard distributions may differ between library
    // implementations.
    std::mt19937 rng(7);
    int accepted = 0, refused = 0;
    for (const Bytes& b : RichStreams()) {
        for (int round = 0; round < 20000; ++round) {
            // Each round starts from a fresh copy, so a stream never carries more than four edits.
            std::vector<std::uint8_t> v = b.v();
            const int edits = 1 + static_cast<int>(rng() % 4);
            // Deletions shrink the vector, and the check for empty keeps the modulo below from
            // dividing by zero.
            for (int e = 0; e < edits && !v.empty(); ++e) {
                const std::size_t at = rng() % v.size();
                // The edits are overwrite, flip of one bit, deletion and insertion. The last two
                // shift what follows, so later fields are read out of step. An overwrite may store
                // the value already there and leave the stream intact.
                switch (rng() % 4) {
                    case 0: v[at] = static_cast<std::uint8_t>(rng()); break;
                    case 1: v[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
                    case 2: v.erase(v.begin() + static_cast<long>(at)); break;
                    default: v.insert(v.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng())); break;
                }
            }
            auto g = ReadNrbf(v);
            // A refusal is a valid outcome as long as it gives a reason.
            if (!g) {
                ++refused;
                ASSERT_FALSE(g.error().empty());
                continue;
            }
            ++accepted;
            // Whatever the reader accepts, the writer can carry, and it reads back the same.
            auto bytes = WriteNrbf(*g);
            ASSERT_TRUE(bytes) << bytes.error();
            auto again = ReadNrbf(*bytes);
            ASSERT_TRUE(again) << again.error();
            auto bytes2 = WriteNrbf(*again);
            ASSERT_TRUE(bytes2);
            ASSERT_EQ(*bytes2, *bytes);
        }
    }
    // Two streams with 20000 rounds each make 40000 rounds. The bound on accepted matters because
    // a reader that refused nearly everything would skip the rewrite check and still pass.
    EXPECT_GT(refused, 10000);
    EXPECT_GT(accepted, 100);
}

}  // namespace
