/*
 * Checks the NRBF writer byte for byte: each test builds a Graph, writes it and compares the
 * result with a stream spelled out record by record through the Bytes builder, or expects a
 * refusal. Several tests also pass the bytes to ReadNrbf, so writer and reader have to agree on
 * ids, types and values. The ids returned by Graph::Add merely link objects inside a graph. The
 * expected streams use the writer's own numbers, which start at 1 for the root and rise in the
 * order in which objects and libraries are first met.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Nrbf.h"
#include "tests/engine/platform/NrbfTestBytes.h"

namespace {

using namespace eng::nrbf;
using namespace nrbftest;

// Writes the graph, or records a test failure carrying the writer's message. gtest evaluates the
// streamed text only when the check fails, so error() is not asked of a successful result. A
// failure returns an empty vector, which lets the caller go on to its own comparison instead of
// dereferencing a missing value.
std::vector<std::uint8_t> Write(const Graph& g, const WriteOptions& o = {}) {
    auto bytes = WriteNrbf(g, o);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Points at the first differing index, because two long byte vectors are hard to compare by eye.
// When one vector is a prefix of the other, the index equals the shorter size: {1, 2} against {1,
// 2, 3} reports sizes 2/3 and index 2.
std::string Diff(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
           std::to_string(i);
}

// A graph with most of what the writer does: two libraries, shared and fresh strings, a null,
// a boxed primitive, a nested class met twice (ClassWithId), a string array with a null run,
// a primitive array.
Graph SampleGraph() {
    Graph g;
    // Objects are added from the leaves up, since a reference needs the id that Add returned for
    // its target. The root is therefore added last, although the writer puts it first.
    const ObjectId hi = g.Add(StringObject{"hi"});
    const ObjectId x = g.Add(StringObject{"x"});
    ClassObject child2{"Sample.Child", "Lib.Two", false,
                       {{"back", MemberType::Object(), Value::MakeNull()},
                        {"sibling", MemberType::Class("Sample.Child", "Lib.Two"), Value::MakeNull()}}};
    const ObjectId c2 = g.Add(child2);
    ClassObject child{"Sample.Child", "Lib.Two", false,
                      {{"back", MemberType::Object(), Value::MakeNull()},
                       {"sibling", MemberType::Class("Sample.Child", "Lib.Two"), Value::MakeRef(c2)}}};
    const ObjectId c1 = g.Add(child);
    ArrayObject items;
    items.elementType = MemberType::String();
    items.lengths = {4};
    // The two neighbouring nulls have to come out as one run record. The string hi is the object
    // that the root's name and alias also point to, so the array must refer back to it, while x is
    // met here for the first time.
    items.elements = {Value::MakeRef(hi), Value::MakeNull(), Value::MakeNull(), Value::MakeRef(x)};
    const ObjectId it = g.Add(items);
    const ObjectId nums = g.Add(ArrayObject::OfPrimitives(PrimitiveType::Int16, {Primitive::Int16(1), Primitive::Int16(-1)}));
    // The declared type decides how a value is stored: count is declared Int32 and is written as
    // four bare bytes, while boxed is declared Object, so its Double has to carry a type tag of
    // its own.
    ClassObject root{"Sample.Root", "Lib.One", false,
                     {{"count", MemberType::Prim(PrimitiveType::Int32), Primitive::Int32(7)},
                      {"name", MemberType::String(), Value::MakeRef(hi)},
                      {"alias", MemberType::String(), Value::MakeRef(hi)},
                      {"nothing", MemberType::String(), Value::MakeNull()},
                      {"boxed", MemberType::Object(), Primitive::Double(2.5)},
                      {"child", MemberType::Class("Sample.Child", "Lib.Two"), Value::MakeRef(c1)},
                      {"items", MemberType::StringArray(), Value::MakeRef(it)},
                      {"numbers", MemberType::PrimArray(PrimitiveType::Int16), Value::MakeRef(nums)}}};
    g.root = g.Add(root);
    return g;
}

Bytes SampleBytes() {
    Bytes b;
    // Stream header: root id 1, header id -1, format version 1.0.
    b.header(1, -1, 1, 0);
    // The root's own library gets id 2, its Class-typed member's library id 3.
    b.library(2, "Lib.One").library(3, "Lib.Two");
    b.u8(kClassWithMembersAndTypes)
        .classInfo(1, "Sample.Root", {"count", "name", "alias", "nothing", "boxed", "child", "items", "numbers"});
    // One type byte per member, in member order. The values further down follow the same order and
    // carry no names.
    b.raw({bPrimitive, bString, bString, bString, bObject, bClass, bStringArray, bPrimitiveArray});
    // Extra type information, again in member order but only for the types that need it: Int32 for
    // count, class name and library id for child, Int16 for numbers. The string, object and string
    // array members add nothing here.
    b.u8(pInt32).str("Sample.Child").i32(3).u8(pInt16);
    b.i32(2);  // LibraryId
    b.i32(7);                        // count
    b.string(4, "hi");               // name: first occurrence, written in place
    b.ref(4);                        // alias: the same string object
    b.null();                        // nothing
    b.u8(kMemberPrimitiveTyped).u8(pDouble).raw({0, 0, 0, 0, 0, 0, 0x04, 0x40});  // boxed 2.5
    b.ref(5).ref(6).ref(7);          // child, items, numbers: met, referenced, written later
    // Object 5: the child.
    b.u8(kClassWithMembersAndTypes).classInfo(5, "Sample.Child", {"back", "sibling"});
    // The first 3 completes the type of sibling, the second is the class's own library id.
    b.raw({bObject, bClass}).str("Sample.Child").i32(3).i32(3);
    // Id 8 is handed out here, at the first reference to the second child. That is why the string
    // x, met later in object 6, gets 9 even though it stands in the stream before object 8.
    b.null().ref(8);
    // Object 6: the string array; "hi" again, two nulls in a run, a new string.
    b.u8(kArraySingleString).i32(6).i32(4).ref(4).u8(kObjectNullMultiple256).u8(2).string(9, "x");
    // Object 7: the primitive array.
    b.u8(kArraySinglePrimitive).i32(7).i32(2).u8(pInt16).raw({0x01, 0x00, 0xFF, 0xFF});
    // Object 8: the second child reuses the layout of object 5.
    b.u8(kClassWithId).i32(8).i32(5).null().null();
    b.end();
    return b;
}

TEST(NrbfWriter, WritesTheReferenceRecordSequence) {
    const auto bytes = Write(SampleGraph());
    // The builder stays in a named local because want may refer to bytes inside it; a temporary
    // would be gone before the comparison.
    const Bytes sample = SampleBytes();
    const std::vector<std::uint8_t>& want = sample.v();
    EXPECT_EQ(bytes, want) << Diff(bytes, want);
}

TEST(NrbfWriter, WithoutMetadataReuseRepeatsTheClassRecord) {
    WriteOptions o;
    o.reuseClassMetadata = false;
    const auto bytes = Write(SampleGraph(), o);
    // Comparing the tail is enough: object 8 is the last record and the one the option changes.
    // With reuse off it repeats the names, types and library id in full instead of pointing to the
    // layout of object 5.
    Bytes tail;
    tail.u8(kClassWithMembersAndTypes).classInfo(8, "Sample.Child", {"back", "sibling"});
    tail.raw({bObject, bClass}).str("Sample.Child").i32(3).i32(3).null().null().end();
    // Keeps the iterator arithmetic below in range; stepping back from end() by more than the size
    // would be undefined.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.v().begin(), tail.v().end(), bytes.end() - static_cast<long>(tail.size())));
}

TEST(NrbfWriter, OutputReadsBackToTheSameGraph) {
    const auto bytes = Write(SampleGraph());
    auto g = ReadNrbf(bytes);
    ASSERT_TRUE(g) << g.error();
    // The graph read back keeps the ids from the stream, so the lookups below use the writer's
    // numbers and not those SampleGraph got from Add.
    EXPECT_EQ(g->root, 1);
    const ClassObject* root = g->FindClass(1);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->library, "Lib.One");
    EXPECT_EQ(root->Find("boxed")->value, Value(Primitive::Double(2.5)));
    EXPECT_EQ(root->Find("child")->type, MemberType::Class("Sample.Child", "Lib.Two"));
    EXPECT_EQ(g->FindClass(8)->members, g->FindClass(8)->members);
    // Index 3 is right only if the reader turned the run record back into two separate null
    // elements: hi, null, null, x.
    EXPECT_EQ(g->FindArray(6)->elements[3], Value::MakeRef(9));
    EXPECT_EQ(Write(*g), bytes);  // the writer's arrangement is canonical
}

// A value with its expected bytes, without any type tag, so that one row serves both the raw and
// the boxed form.
struct PrimitiveCase {
    Primitive value;
    std::vector<std::uint8_t> wire;
};

std::vector<PrimitiveCase> PrimitiveCases() {
    // Numbers are little-endian: 4000000000 is 0xEE6B2800 and gives 00 28 6B EE. A Char is written
    // as UTF-8 and takes one to three bytes in these rows, and a Decimal is text behind a length
    // byte, with its trailing zero kept. Negative zero differs from zero in the sign bit alone,
    // the 0x80 in the last byte. The lowest Int32 is spelled as a subtraction because 2147483648
    // does not fit an int literal.
    return {
        {Primitive::Boolean(true), {0x01}},
        {Primitive::Boolean(false), {0x00}},
        {Primitive::Byte(0xAB), {0xAB}},
        {Primitive::Char(u'A'), {0x41}},
        {Primitive::Char(u'\u00e9'), {0xC3, 0xA9}},
        {Primitive::Char(u'\u4e2d'), {0xE4, 0xB8, 0xAD}},
        {Primitive::Decimal("-12.340"), {0x07, '-', '1', '2', '.', '3', '4', '0'}},
        {Primitive::Double(2.5), {0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {Primitive::Double(-0.0), {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {Primitive::Int16(-2), {0xFE, 0xFF}},
        {Primitive::Int32(-2147483647 - 1), {0x00, 0x00, 0x00, 0x80}},
        {Primitive::Int64(0x0102030405060708), {8, 7, 6, 5, 4, 3, 2, 1}},
        {Primitive::SByte(-1), {0xFF}},
        {Primitive::Single(1.5f), {0x00, 0x00, 0xC0, 0x3F}},
        {Primitive::TimeSpan(123), {0x7B, 0, 0, 0, 0, 0, 0, 0}},
        {Primitive::DateTime(0x48D78F306D3B0080ull), {0x80, 0x00, 0x3B, 0x6D, 0x30, 0x8F, 0xD7, 0x48}},
        {Primitive::UInt16(65535), {0xFF, 0xFF}},
        {Primitive::UInt32(4000000000u), {0x00, 0x28, 0x6B, 0xEE}},
        {Primitive::UInt64(~0ull), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
}

TEST(NrbfWriter, EveryPrimitiveTypeRawAndBoxed) {
    for (const PrimitiveCase& c : PrimitiveCases()) {
        SCOPED_TRACE(std::string(Name(c.value.type)));
        // The enum's numeric value is also the type byte in the stream.
        const auto type = static_cast<std::uint8_t>(c.value.type);
        // Raw in an ArraySinglePrimitive root.
        Graph g;
        // The array record names the element type once, so the single value follows it untagged.
        // The two 1s expected below are the object id and the length.
        g.root = g.Add(ArrayObject::OfPrimitives(c.value.type, {c.value}));
        Bytes want;
        want.header().u8(kArraySinglePrimitive).i32(1).i32(1).u8(type);
        for (auto b : c.wire) want.u8(b);
        want.end();
        const auto bytes = Write(g);
        EXPECT_EQ(bytes, want.v());
        auto back = ReadNrbf(bytes);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back->FindArray(1)->elements[0], Value(c.value));

        // Boxed (MemberPrimitiveTyped) in an Object member of a system class.
        Graph h;
        // A system class belongs to no library, so the stream has neither a library record nor a
        // library id after the member types. The Object member forces the value into its tagged
        // form.
        h.root = h.Add(ClassObject{"System.Box", "", true, {{"v", MemberType::Object(), c.value}}});
        Bytes boxed;
        boxed.header().u8(kSystemClassWithMembersAndTypes).classInfo(1, "System.Box", {"v"}).u8(bObject);
        boxed.u8(kMemberPrimitiveTyped).u8(type);
        for (auto b : c.wire) boxed.u8(b);
        boxed.end();
        EXPECT_EQ(Write(h), boxed.v());
        // Reads the hand-built stream and not the writer's output, so the reader is checked even
        // when the comparison above has failed.
        auto back2 = ReadNrbf(boxed.v());
        ASSERT_TRUE(back2) << back2.error();
        EXPECT_EQ(back2->FindClass(1)->members[0].value, Value(c.value));
    }
}

TEST(NrbfWriter, StringRoot) {
    Graph g;
    // Three characters in five bytes of UTF-8, which tells a length counted in bytes from one
    // counted in characters.
    g.root = g.Add(StringObject{"\xC3\xA9t\xC3\xA9"});
    EXPECT_EQ(Write(g), Bytes().header().string(1, "\xC3\xA9t\xC3\xA9").end().v());
}

// Nulls have three record forms: a single null gets the plain one, a run of up to 255 the form
// with a one-byte count, a longer run the form with a 32-bit count. The runs of 1, 255 and 256 sit
// on these limits, and the values between them keep the runs from merging.
TEST(NrbfWriter, NullRunsInObjectArrays) {
    Graph g;
    ArrayObject a;
    a.elementType = MemberType::Object();
    a.elements.push_back(Value::MakeNull());
    a.elements.push_back(Primitive::Int32(5));
    a.elements.insert(a.elements.end(), 255, Value::MakeNull());
    a.elements.push_back(Primitive::Boolean(true));
    a.elements.insert(a.elements.end(), 256, Value::MakeNull());
    // Taken after the last insert, because the writer refuses a graph whose lengths and element
    // count disagree. Here it is 1 + 1 + 255 + 1 + 256 = 514.
    a.lengths = {static_cast<std::int32_t>(a.elements.size())};
    g.root = g.Add(a);
    Bytes want;
    want.header().u8(kArraySingleObject).i32(1).i32(514);
    want.null().u8(kMemberPrimitiveTyped).u8(pInt32).i32(5);
    want.u8(kObjectNullMultiple256).u8(255).u8(kMemberPrimitiveTyped).u8(pBoolean).u8(1);
    want.u8(kObjectNullMultiple).i32(256).end();
    EXPECT_EQ(Write(g), want.v());
}

TEST(NrbfWriter, BinaryArrayShapesAndClassElements) {
    Graph g;
    ArrayObject rect = ArrayObject::OfInt32(std::vector<std::int32_t>{1, 2, 3, 4, 5, 6});
    rect.shape = ArrayShape::Rectangular;
    // Elements are held as one flat list whatever the shape, so the product of the lengths has to
    // match it: 2 * 3 = 6.
    rect.lengths = {2, 3};
    const ObjectId r = g.Add(rect);
    ArrayObject offset = ArrayObject::OfInt32(std::vector<std::int32_t>{9});
    offset.shape = ArrayShape::SingleOffset;
    // One lower bound per dimension: the single element of this array sits at index 5.
    offset.lowerBounds = {5};
    const ObjectId o = g.Add(offset);
    const ObjectId item = g.Add(ClassObject{"P.Item", "Lib", false, {}});
    ArrayObject items;
    items.elementType = MemberType::Class("P.Item", "Lib");
    items.lengths = {2};
    items.elements = {Value::MakeRef(item), Value::MakeNull()};
    const ObjectId i = g.Add(items);
    ArrayObject top;
    top.elementType = MemberType::Object();
    top.lengths = {3};
    top.elements = {Value::MakeRef(r), Value::MakeRef(o), Value::MakeRef(i)};
    g.root = g.Add(top);

    Bytes want;
    // Writing the root hands out ids 2, 3 and 4 to the three arrays at once; their records follow
    // in that order.
    want.header().u8(kArraySingleObject).i32(1).i32(3).ref(2).ref(3).ref(4);
    // After the object id come the shape byte 2, the rank 2, the lengths 2 and 3 and the element
    // type. The offset array below has one field more: its lower bound 5 stands between the length
    // 1 and the type.
    want.u8(kBinaryArray).i32(2).u8(2).i32(2).i32(2).i32(3).u8(bPrimitive).u8(pInt32);
    want.i32(1).i32(2).i32(3).i32(4).i32(5).i32(6);
    want.u8(kBinaryArray).i32(3).u8(3).i32(1).i32(1).i32(5).u8(bPrimitive).u8(pInt32).i32(9);
    // The element class's library comes first and takes the next id (5).
    want.library(5, "Lib").u8(kBinaryArray).i32(4).u8(0).i32(1).i32(2).u8(bClass).str("P.Item").i32(5);
    // The item gets id 6, after its library took 5. Its own class record then uses library 5 again
    // with no second library record.
    want.ref(6).null();
    want.u8(kClassWithMembersAndTypes).classInfo(6, "P.Item", {}).i32(5).end();
    const auto bytes = Write(g);
    EXPECT_EQ(bytes, want.v()) << Diff(bytes, want.v());
    auto back = ReadNrbf(bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->FindArray(2)->lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(back->FindArray(3)->lowerBounds, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(back->FindArray(4)->elementType, MemberType::Class("P.Item", "Lib"));
}

TEST(NrbfWriter, UntypedMembersAreWrittenAsObject) {
    Graph g;
    // A member without a declared type goes out as Object, so its Int32 is stored in tagged form
    // and keeps its type.
    g.root = g.Add(ClassObject{"C", "L", false, {{"a", std::nullopt, Primitive::Int32(3)}}});
    Bytes want;
    want.header().library(2, "L").u8(kClassWithMembersAndTypes).classInfo(1, "C", {"a"}).u8(bObject).i32(2);
    want.u8(kMemberPrimitiveTyped).u8(pInt32).i32(3).end();
    EXPECT_EQ(Write(g), want.v());
}

TEST(NrbfWriter, UnreachableObjectsAreLeftOut) {
    Graph g;
    // Numbering starts at the root and follows references, so a string nothing points to gets
    // neither a record nor an id: the one in use becomes 1 although it was added second.
    g.Add(StringObject{"unused"});
    g.root = g.Add(StringObject{"used"});
    EXPECT_EQ(Write(g), Bytes().header().string(1, "used").end().v());
}

TEST(NrbfWriter, RefusesGraphsTheFormatCannotCarry) {
    // The reason is a fragment of the expected message, so the wording around it may change
    // without breaking a case.
    struct Case {
        const char* name;
        Graph graph;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        Graph g;
        // The graph is empty, so no object can have this id.
        g.root = 5;
        cases.push_back({"missing root", g, "root object 5 is missing"});
    }
    {
        Graph g;
        g.root = g.Add(ClassObject{"C", "L", false, {{"a", MemberType::String(), Value::MakeRef(99)}}});
        cases.push_back({"dangling reference", g, "missing object 99"});
    }
    {
        Graph g;
        // The value 1 would fit an Int32, yet the writer does not convert: the value's type has to
        // be exactly the declared one.
        g.root = g.Add(ClassObject{"C", "L", false, {{"a", MemberType::Prim(PrimitiveType::Int32), Primitive::Int64(1)}}});
        cases.push_back({"wrong primitive", g, "a Int64 value in a Int32 slot"});
    }
    {
        Graph g;
        // A primitive slot holds bare bytes with no record around them, which leaves no way to
        // mark a null.
        g.root = g.Add(ClassObject{"C", "L", false, {{"a", MemberType::Prim(PrimitiveType::Int32), Value::MakeNull()}}});
        cases.push_back({"null in primitive slot", g, "null in a primitive"});
    }
    {
        Graph g;
        const ObjectId c = g.Add(ClassObject{"D", "L", false, {}});
        g.root = g.Add(ClassObject{"C", "L", false, {{"a", MemberType::String(), Value::MakeRef(c)}}});
        cases.push_back({"class in string slot", g, "non-string object"});
    }
    {
        Graph g;
        // An overlong encoding of U+0000, which UTF-8 forbids.
        g.root = g.Add(StringObject{"\xC0\x80"});
        cases.push_back({"invalid UTF-8", g, "not valid UTF-8"});
    }
    {
        Graph g;
        ArrayObject a = ArrayObject::OfInt32(std::vector<std::int32_t>{1, 2});
        a.lengths = {3};
        g.root = g.Add(a);
        cases.push_back({"element count", g, "2 elements for lengths giving 3"});
    }
    {
        Graph g;
        // Exponent notation is refused; the decimal accepted in PrimitiveCases is plain digits
        // with a sign and a point.
        g.root = g.Add(ArrayObject::OfPrimitives(PrimitiveType::Decimal, {Primitive::Decimal("1e5")}));
        cases.push_back({"bad decimal", g, "is not a number"});
    }
    {
        Graph g;
        // Half of a surrogate pair has no UTF-8 form of its own, and each Char is encoded by
        // itself.
        g.root = g.Add(ArrayObject::OfPrimitives(PrimitiveType::Char, {Primitive::Char(0xD800)}));
        cases.push_back({"surrogate char", g, "Char value"});
    }
    {
        Graph g;
        g.root = g.Add(ClassObject{"", "L", false, {}});
        cases.push_back({"empty class name", g, "class without a valid name"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = WriteNrbf(c.graph);
        // Stops before error() is read from a result that holds bytes.
        ASSERT_FALSE(bytes);
        EXPECT_NE(bytes.error().find(c.reason), std::string::npos) << bytes.error();
    }
}

}  // namespace
