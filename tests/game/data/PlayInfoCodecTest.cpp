/*
 * Checks the save-file codec from several sides: exact bytes against golden files, round trips of
 * random records, and hand-built streams that the decoder must read or refuse. The hand-built
 * streams join record pieces from Parts with ids, references and values, and loops compare each
 * result with the expected record or with a part of the expected reason. Their integers mostly run
 * upwards from 100 in MyData and from 200 in MyAchievement, so a value that lands in the wrong
 * field shows. The truncation and damage tests cut or alter the same kinds of streams, and the
 * closing tests cover the text dump.
 */
#include "data/PlayInfoCodec.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/platform/Nrbf.h"
#include "tests/engine/platform/NrbfTestBytes.h"
#include "tests/game/data/PlayInfoGolden.h"

namespace {

using nrbftest::Bytes;
using namespace nrbftest;

// Writes the high nibble first, so the byte 0xC3 becomes "C3 ". The bytes are unsigned, which
// keeps both indexes within 0 to 15.
std::string Hex(const std::vector<std::uint8_t>& v) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : v) {
        s += d[b >> 4];
        s += d[b & 15];
        s += ' ';
    }
    return s;
}

// First differing offset, for readable failures of byte comparisons.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Stops at the end of the shorter vector. If one is a prefix of the other, the offset is the
    // shorter length: sizes 3 and 5 with equal starts give byte 3.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(i);
}

// Takes a vector so that a Bytes builder can be passed as well as a plain vector. The truncation
// tests call DecodePlayInfo directly, because they pass a span over part of a buffer.
std::optional<PlayInfo> Decode(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr) {
    return DecodePlayInfo(bytes, why);
}

// ------------------------------------------------------------------ the record types

TEST(PlayInfoRecord, DefaultsAreThoseOfAFreshRecord) {
    // Several fields start at 1, not 0, so a fresh record is not all zeros. The golden and dump
    // tests below build on PlayInfo{} having exactly these values.
    const PlayInfo p;
    const MyData& d = p.MyData;
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.hatAva, 1);
    EXPECT_EQ(d.hatAvaNew, 0);
    EXPECT_EQ(d.weaponAva, 1);
    EXPECT_EQ(d.weaponSpearAva, 1);
    EXPECT_EQ(d.glowAva, 1);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.HPPotion, 1);
    EXPECT_EQ(d.characterAva, 0);
    EXPECT_EQ(d.LastChestOpen, "");
    EXPECT_EQ(d.timeView, "");
    EXPECT_EQ(d.version, "");
    EXPECT_TRUE(p.MyAchi.completed.empty());
    EXPECT_EQ(p.MyAchi.boss9, 0);
}

// ------------------------------------------------------------------ golden bytes

TEST(PlayInfoCodec, FreshRecordEncodesToTheGoldenBytes) {
    const auto bytes = EncodePlayInfo(PlayInfo{});
    const auto want = golden::FreshFile();
    EXPECT_EQ(bytes, want) << FirstDifference(bytes, want) << "\n" << Hex(bytes);
}

// Covers values that differ from the defaults, which the fresh file cannot show to be written in
// the right place.
TEST(PlayInfoCodec, FilledRecordEncodesToTheGoldenBytes) {
    const auto bytes = EncodePlayInfo(golden::FilledRecord());
    const auto want = golden::FilledFile();
    EXPECT_EQ(bytes, want) << FirstDifference(bytes, want) << "\n" << Hex(bytes);
}

// Decoding is compared with golden bytes on its own, since a round trip would still pass if the
// encoder and the decoder shared the same mistake.
TEST(PlayInfoCodec, GoldenBytesDecode) {
    std::string why;
    auto fresh = Decode(golden::FreshFile(), &why);
    ASSERT_TRUE(fresh) << why;
    EXPECT_EQ(*fresh, PlayInfo{});
    auto filled = Decode(golden::FilledFile(), &why);
    ASSERT_TRUE(filled) << why;
    EXPECT_EQ(*filled, golden::FilledRecord());
}

TEST(PlayInfoCodec, FreshRecordHasOneEmptyStringAndTwoReferences) {
    auto graph = eng::nrbf::ReadNrbf(EncodePlayInfo(PlayInfo{}));
    ASSERT_TRUE(graph) << graph.error();
    const auto* data = graph->FindClass(3);
    ASSERT_TRUE(data);
    // The reader gives a string member as a reference to the string's id, even where the text
    // itself is written. So LastChestOpen compares equal to MakeRef(5) just like the two members
    // that refer back to it.
    EXPECT_EQ(data->Find("LastChestOpen")->value, eng::nrbf::Value::MakeRef(5));
    EXPECT_EQ(data->Find("timeView")->value, eng::nrbf::Value::MakeRef(5));
    EXPECT_EQ(data->Find("version")->value, eng::nrbf::Value::MakeRef(5));
    ASSERT_TRUE(graph->FindString(5));
    EXPECT_EQ(graph->FindString(5)->value, "");
    EXPECT_TRUE(graph->FindArray(6));
    EXPECT_EQ(graph->objects.size(), 5u);  // 1, 3, 4, 5, 6 (2 is the library)
}

// Ids are given out as new texts appear: "a" takes 5, "b" takes 6, and the second "a" goes back to
// 5. The array gets the next free id, here 7 instead of the 6 of a fresh record.
TEST(PlayInfoCodec, EqualStringsAreSharedByValueDistinctOnesAreNot) {
    PlayInfo p;
    p.MyData.LastChestOpen = "a";
    p.MyData.timeView = "b";
    p.MyData.version = "a";
    auto graph = eng::nrbf::ReadNrbf(EncodePlayInfo(p));
    ASSERT_TRUE(graph) << graph.error();
    const auto* data = graph->FindClass(3);
    EXPECT_EQ(data->Find("LastChestOpen")->value, eng::nrbf::Value::MakeRef(5));
    EXPECT_EQ(data->Find("timeView")->value, eng::nrbf::Value::MakeRef(6));
    EXPECT_EQ(data->Find("version")->value, eng::nrbf::Value::MakeRef(5));
    EXPECT_TRUE(graph->FindArray(7));
}

TEST(PlayInfoCodec, InvalidUtf8IsReplacedNotLost) {
    PlayInfo p;
    p.MyData.LastChestOpen = "ok \xC3\xA9";
    // 0xFF can never occur in UTF-8, and the final 0xC3 starts a two-byte sequence that has no
    // second byte. Each becomes U+FFFD, the bytes EF BF BD. The literal is split because a hex
    // escape would otherwise take the 'b' as another digit.
    p.MyData.version = "a\xFF" "b\xC3";
    auto back = Decode(EncodePlayInfo(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MyData.LastChestOpen, "ok \xC3\xA9");
    EXPECT_EQ(back->MyData.version, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

// ------------------------------------------------------------------ round trips

std::string RandomText(std::mt19937& rng) {
    // Mixes empty text, UTF-8 sequences of two, three and four bytes, and control characters, so
    // lengths counted in characters instead of bytes would fail.
    static const std::vector<std::string> pieces = {
        "", "0", "638400000000000000", "1.0.0", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x97\xA1",
        "x", " ", "\\", "line\nbreak", "=", "tab\t"};
    std::string s;
    const int n = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int i = 0; i < n; ++i) s += pieces[rng() % pieces.size()];
    // A 7-bit length holds at most 127 in one byte, so 200 needs two bytes and 16384 needs three.
    // The range produces both sizes.
    if (rng() % 10 == 0) s += std::string(200 + rng() % 20000, 'z');  // multi-byte 7-bit length
    return s;
}

PlayInfo RandomRecord(std::mt19937& rng) {
    PlayInfo p;
    // The cast lets the full 32-bit range through, negative values included.
    auto i = [&] { return static_cast<int>(rng()); };
    MyData& d = p.MyData;
    // The fields are listed by hand. A new integer left out here would keep its default, and the
    // round trip would not notice a codec that drops it.
    for (int* f : {&d.gold, &d.view, &d.diamond, &d.hat, &d.weapon, &d.weaponspear, &d.glow,
                   &d.hatAva, &d.hatAvaNew, &d.weaponAva, &d.weaponSpearAva, &d.glowAva, &d.level,
                   &d.levelMap, &d.levelStr, &d.levelAgi, &d.levelVit, &d.levelEng, &d.highScore,
                   &d.HPPotion, &d.countGold, &d.character, &d.characterAva, &d.colorSelect})
        *f = i();
    d.LastChestOpen = RandomText(rng);
    // Repeats the preceding text about one time in three, so that shared string objects occur as
    // well as separate ones.
    d.timeView = rng() % 3 == 0 ? d.LastChestOpen : RandomText(rng);
    d.version = rng() % 3 == 0 ? d.timeView : RandomText(rng);
    MyAchievement& a = p.MyAchi;
    // Gives 0 to 39 items, so empty arrays are covered too.
    a.completed.resize(rng() % 40);
    for (int& c : a.completed) c = i();
    for (int* f : {&a.gold, &a.diamond, &a.dead, &a.hp, &a.mp, &a.inc, &a.enemy1, &a.enemy2,
                   &a.enemy3, &a.enemy4, &a.enemy5, &a.enemy6, &a.enemy7, &a.enemy8, &a.enemy9,
                   &a.boss1, &a.boss2, &a.boss3, &a.boss4, &a.boss5, &a.boss6, &a.boss7, &a.boss8,
                   &a.boss9})
        *f = i();
    return p;
}

TEST(PlayInfoCodec, RandomRecordsRoundTrip) {
    // The fixed seed repeats the same records on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240601);
    for (int n = 0; n < 300; ++n) {
        const PlayInfo p = RandomRecord(rng);
        const auto bytes = EncodePlayInfo(p);
        std::string why;
        auto back = Decode(bytes, &why);
        ASSERT_TRUE(back) << why;
        ASSERT_EQ(*back, p);
        // Comparing bytes as well as records shows that the output depends on the record's values
        // alone, not on how the record came about.
        ASSERT_EQ(EncodePlayInfo(*back), bytes);
    }
}

// ------------------------------------------------------------------ legal arrangements

// A hand-assembled save file in pieces, so a test can rearrange the records.
struct Parts {
    // Writes the root's class record up to its values, so the caller must go on with two of them,
    // MyData first and then MyAchi. dataLib and achiLib are the library ids inside the declared
    // member types, while lib is the root's own; keeping them apart lets a test make them
    // disagree.
    static Bytes PlayInfoHead(std::int32_t id, std::int32_t lib, std::int32_t dataLib, std::int32_t achiLib) {
        Bytes b;
        b.u8(kClassWithMembersAndTypes).classInfo(id, "PlayInfo", {"MyData", "MyAchi"});
        b.u8(bClass).u8(bClass).str("MyData").i32(dataLib).str("MyAchievement").i32(achiLib).i32(lib);
        return b;
    }
    // The order is part of the format under test. The strings sit at indexes 23, 24 and 26 with
    // colorSelect between them at 25, which is why the streams below write 23 integers, two
    // strings, one integer and a last string.
    static std::vector<std::string> DataNames() {
        return {"gold", "view", "diamond", "hat", "weapon", "weaponspear", "glow", "hatAva",
                "hatAvaNew", "weaponAva", "weaponSpearAva", "glowAva", "level", "levelMap",
                "levelStr", "levelAgi", "levelVit", "levelEng", "highScore", "HPPotion",
                "countGold", "character", "characterAva", "LastChestOpen", "timeView",
                "colorSelect", "version"};
    }
    // Gives 7 + 9 + 9 = 25 names: the array first, then 24 integers.
    static std::vector<std::string> AchiNames() {
        std::vector<std::string> n = {"completed", "gold", "diamond", "dead", "hp", "mp", "inc"};
        for (int i = 1; i <= 9; ++i) n.push_back("enemy" + std::to_string(i));
        for (int i = 1; i <= 9; ++i) n.push_back("boss" + std::to_string(i));
        return n;
    }
    // Decides a member's type byte and also whether a primitive type follows for it, so both loops
    // in DataHead stay in step.
    static bool IsString(const std::string& n) { return n == "LastChestOpen" || n == "timeView" || n == "version"; }
    // MyData's class record up to its values: typed (ClassWithMembersAndTypes) or not.
    static Bytes DataHead(std::int32_t id, std::int32_t lib, bool typed = true) {
        Bytes b;
        const auto names = DataNames();
        b.u8(typed ? kClassWithMembersAndTypes : kClassWithMembers).i32(id).str("MyData").i32(27);
        for (const auto& n : names) b.str(n);
        if (typed) {
            // All 27 type bytes come first, then the extra type information. Strings have none, so
            // just 24 pInt32 bytes follow.
            for (const auto& n : names) b.u8(IsString(n) ? bString : bPrimitive);
            for (const auto& n : names)
                if (!IsString(n)) b.u8(pInt32);
        }
        return b.i32(lib);
    }
    static Bytes AchiHead(std::int32_t id, std::int32_t lib, bool typed = true) {
        Bytes b;
        b.u8(typed ? kClassWithMembersAndTypes : kClassWithMembers).i32(id).str("MyAchievement").i32(25);
        for (const auto& n : AchiNames()) b.str(n);
        if (typed) {
            b.u8(bPrimitiveArray);
            for (int i = 0; i < 24; ++i) b.u8(bPrimitive);
            // One byte more than the 24 integers, because the array's element type comes first.
            for (int i = 0; i < 25; ++i) b.u8(pInt32);
        }
        return b.i32(lib);
    }
    // The 23 integers before LastChestOpen, with value base+i.
    static Bytes Ints(int count, int base) {
        // Also supplies MyAchievement's 24 integers. The values are raw and carry no tag, so a
        // wrong count would shift everything after them.
        Bytes b;
        for (int i = 0; i < count; ++i) b.i32(base + i);
        return b;
    }
};

// Builds the record that the arranged streams describe: gold is 100, characterAva 122, colorSelect
// 77, the achievement gold 200 and boss9 223. The strings and the array differ between
// arrangements and are passed in. Both pointer lists must keep the order of DataNames and
// AchiNames, or the expected values land in other fields than the decoded ones.
PlayInfo ExpectedArranged(const std::string& chest, const std::string& view, const std::string& version,
                          std::vector<int> completed) {
    PlayInfo p;
    int* d[] = {&p.MyData.gold, &p.MyData.view, &p.MyData.diamond, &p.MyData.hat, &p.MyData.weapon,
                &p.MyData.weaponspear, &p.MyData.glow, &p.MyData.hatAva, &p.MyData.hatAvaNew,
                &p.MyData.weaponAva, &p.MyData.weaponSpearAva, &p.MyData.glowAva, &p.MyData.level,
                &p.MyData.levelMap, &p.MyData.levelStr, &p.MyData.levelAgi, &p.MyData.levelVit,
                &p.MyData.levelEng, &p.MyData.highScore, &p.MyData.HPPotion, &p.MyData.countGold,
                &p.MyData.character, &p.MyData.characterAva};
    for (int i = 0; i < 23; ++i) *d[i] = 100 + i;
    p.MyData.colorSelect = 77;
    p.MyData.LastChestOpen = chest;
    p.MyData.timeView = view;
    p.MyData.version = version;
    MyAchievement& a = p.MyAchi;
    int* c[] = {&a.gold, &a.diamond, &a.dead, &a.hp, &a.mp, &a.inc, &a.enemy1, &a.enemy2, &a.enemy3,
                &a.enemy4, &a.enemy5, &a.enemy6, &a.enemy7, &a.enemy8, &a.enemy9, &a.boss1, &a.boss2,
                &a.boss3, &a.boss4, &a.boss5, &a.boss6, &a.boss7, &a.boss8, &a.boss9};
    for (int i = 0; i < 24; ++i) *c[i] = 200 + i;
    a.completed = std::move(completed);
    return p;
}

// A legal stream with the record it must decode to. The name goes into the trace, so a failure
// tells which layout broke.
struct Arrangement {
    const char* name;
    Bytes bytes;
    PlayInfo expected;
};

// The blocks lay out a complete save in different ways that the format allows. Two tests use the
// list: one decodes each stream, the other cuts it at each length and expects a refusal. So every
// stream must finish with its end() and have nothing after it.
std::vector<Arrangement> Arrangements() {
    std::vector<Arrangement> out;
    const Bytes ints = Parts::Ints(23, 100);
    const Bytes achiInts = Parts::Ints(24, 200);

    {   // Each string object written fresh, even equal ones (Mono does this for distinct
        // string objects with equal text).
        Bytes b;
        // The root's two values are forward references here; objects 3 and 4 follow later at top
        // level.
        b.header().library(2, "Gameplay").add(Parts::PlayInfoHead(1, 2, 2, 2)).ref(3).ref(4);
        b.add(Parts::DataHead(3, 2)).add(ints).string(5, "t").string(6, "t").i32(77).string(7, "v");
        b.add(Parts::AchiHead(4, 2)).ref(8).add(achiInts);
        // The first 8 is the array's id and the last 8 is an item: id 8, length 2, the item type,
        // then the items 9 and 8.
        b.u8(kArraySinglePrimitive).i32(8).i32(2).u8(pInt32).i32(9).i32(8).end();
        out.push_back({"strings fresh", b, ExpectedArranged("t", "t", "v", {9, 8})});
    }
    {   // Other ids, large and out of order; the library id is not 2.
        Bytes b;
        // The header names the root's id, so its argument must match the id passed to
        // PlayInfoHead.
        b.header(0x7FFFFFF0).library(40, "Gameplay").add(Parts::PlayInfoHead(0x7FFFFFF0, 40, 40, 40));
        b.ref(9).ref(1000000);
        // The text is written once as object 77777, and timeView and version refer back to it.
        b.add(Parts::DataHead(9, 40)).add(ints).string(77777, "a").ref(77777).i32(77).ref(77777);
        b.add(Parts::AchiHead(1000000, 40)).ref(31).add(achiInts);
        b.u8(kArraySinglePrimitive).i32(31).i32(0).u8(pInt32).end();
        out.push_back({"other ids", b, ExpectedArranged("a", "a", "a", {})});
    }
    {   // Everything written before it is referenced: strings and the array at top level, the
        // member objects before the root (all references point backwards).
        Bytes b;
        b.header(50).string(20, "s1").u8(kArraySinglePrimitive).i32(21).i32(1).u8(pInt32).i32(-4);
        // Strings and primitive arrays name no library, so this record can wait until now, but it
        // must come before the class records that use id 2.
        b.library(2, "Gameplay").add(Parts::AchiHead(4, 2)).ref(21).add(achiInts);
        b.add(Parts::DataHead(3, 2)).add(ints).ref(20).string(22, "s2").i32(77).ref(20);
        b.add(Parts::PlayInfoHead(50, 2, 2, 2)).ref(3).ref(4).end();
        out.push_back({"written before referenced", b, ExpectedArranged("s1", "s2", "s1", {-4})});
    }
    {   // Member objects inline as the values of the root's members, a BinaryLibrary between
        // a member slot and its value, the array inline as the value of `completed`.
        Bytes b;
        b.header().library(2, "Gameplay").add(Parts::PlayInfoHead(1, 2, 2, 2));
        // The root declares MyData under library 2 while the object uses library 3. Both are
        // called "Gameplay", so the match must go by name and not by id.
        b.library(3, "Gameplay").add(Parts::DataHead(5, 3)).add(ints).string(6, "").ref(6).i32(77).ref(6);
        b.add(Parts::AchiHead(7, 2));
        b.u8(kArraySinglePrimitive).i32(8).i32(3).u8(pInt32).i32(1).i32(2).i32(3);
        // The inline array stands where the value of completed belongs, so the 24 integers follow
        // it directly.
        b.add(achiInts).end();
        out.push_back({"inline objects", b, ExpectedArranged("", "", "", {1, 2, 3})});
    }
    {   // ClassWithId: an unreferenced MyData written first with full metadata, the real one
        // reusing it; negative id for the unreferenced object (allowed when never referenced).
        Bytes b;
        b.header().library(2, "Gameplay").add(Parts::PlayInfoHead(1, 2, 2, 2)).ref(3).ref(4);
        b.add(Parts::DataHead(-9, 2)).add(Parts::Ints(23, 0)).null().null().i32(0).null();
        // ClassWithId carries just its own id and the id of the object whose metadata it reuses,
        // so the values come next without names or types. The null strings decode to empty text
        // and the null array in the next record to an empty vector.
        b.u8(kClassWithId).i32(3).i32(-9).add(ints).string(5, "c").null().i32(77).null();
        b.add(Parts::AchiHead(4, 2)).null().add(achiInts).end();
        out.push_back({"class with id, null strings and null array", b, ExpectedArranged("c", "", "", {})});
    }
    {   // Nulls as an ObjectNullMultiple256 run over two members, several libraries (two with
        // the same simple name), a full display name, BinaryArray for the array.
        Bytes b;
        // Just the simple name before the first comma has to be "Gameplay"; version, culture and
        // key token do not prevent a match.
        b.header().library(2, "Gameplay, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        b.library(3, "Gameplay").library(9, "Unused");
        b.add(Parts::PlayInfoHead(1, 2, 3, 2)).ref(3).ref(4);
        // The run of 2 fills LastChestOpen and timeView. The raw 77 is then colorSelect, and
        // version gets a string record.
        b.add(Parts::DataHead(3, 3)).add(ints).u8(kObjectNullMultiple256).u8(2).i32(77).string(5, "v");
        b.add(Parts::AchiHead(4, 2)).ref(6).add(achiInts);
        // After the id come array type 0 for a single-dimensional array, rank 1, length 2, the
        // item type, and the items 5 and 6.
        b.u8(kBinaryArray).i32(6).u8(0).i32(1).i32(2).u8(bPrimitive).u8(pInt32).i32(5).i32(6).end();
        out.push_back({"null run, libraries, BinaryArray", b, ExpectedArranged("", "", "v", {5, 6})});
    }
    {   // No member types (ClassWithMembers, as FormatterTypeStyle.TypesWhenNeeded writes):
        // primitives raw, known from the class layout.
        Bytes b;
        b.header().library(2, "Gameplay");
        b.u8(kClassWithMembers).classInfo(1, "PlayInfo", {"MyData", "MyAchi"}).i32(2).ref(3).ref(4);
        b.add(Parts::DataHead(3, 2, false)).add(ints).string(5, "x").ref(5).i32(77).ref(5);
        b.add(Parts::AchiHead(4, 2, false)).ref(6).add(achiInts);
        b.u8(kArraySinglePrimitive).i32(6).i32(1).u8(pInt32).i32(3).end();
        out.push_back({"untyped class records", b, ExpectedArranged("x", "x", "x", {3})});
    }
    return out;
}

TEST(PlayInfoCodec, ReadsEveryLegalArrangement) {
    for (const Arrangement& a : Arrangements()) {
        SCOPED_TRACE(a.name);
        std::string why;
        auto p = Decode(a.bytes, &why);
        ASSERT_TRUE(p) << why;
        EXPECT_EQ(*p, a.expected);
        // Re-encoding gives the canonical arrangement, which reads back the same.
        EXPECT_EQ(Decode(EncodePlayInfo(*p)), a.expected);
    }
}

TEST(PlayInfoCodec, EveryTruncationOfEveryArrangementFails) {
    for (const Arrangement& a : Arrangements()) {
        SCOPED_TRACE(a.name);
        const auto& v = a.bytes.v();
        // Stops before the full size, so even the longest prefix lacks the end of MessageEnd and
        // must fail.
        for (std::size_t n = 0; n < v.size(); ++n) {
            std::string why;
            ASSERT_FALSE(DecodePlayInfo(std::span(v.data(), n), &why)) << "length " << n;
            ASSERT_FALSE(why.empty());
            ASSERT_EQ(why.find('\n'), std::string::npos);
        }
    }
}

// ------------------------------------------------------------------ refusals

struct Refusal {
    // A stream that must be rejected, with the text its reason has to contain. Matching a part
    // leaves the rest of the message free to change.
    const char* name;
    Bytes bytes;
    const char* reason;  // a part of the expected reason
};

// The entries about class layout spoil one thing and keep the other records readable, so the
// decoder reaches the intended fault and does not stop at an accidental one.
std::vector<Refusal> Refusals() {
    std::vector<Refusal> out;
    const Bytes ints = Parts::Ints(23, 100);
    const Bytes achiInts = Parts::Ints(24, 200);
    // Contains object 4 and the end of the stream, so nothing may be added after it.
    const Bytes achiAndEnd = Bytes().add(Parts::AchiHead(4, 2)).null().add(achiInts).end();
    // Leaves references to 3 and 4 open; each user must still write both objects.
    auto head = [] { return Bytes().header().library(2, "Gameplay").add(Parts::PlayInfoHead(1, 2, 2, 2)).ref(3).ref(4); };
    // Fills the 27 members of MyData in order, with nulls for the strings, so a refusal is not due
    // to a missing value.
    auto dataValues = [&] { return Bytes().add(ints).null().null().i32(0).null(); };

    {
        Bytes b;
        b.header().library(2, "Gameplay").u8(kClassWithMembersAndTypes).classInfo(1, "Foo", {"MyData", "MyAchi"});
        b.u8(bClass).u8(bClass).str("MyData").i32(2).str("MyAchievement").i32(2).i32(2).ref(3).ref(4);
        b.add(Parts::DataHead(3, 2)).add(dataValues()).add(achiAndEnd);
        out.push_back({"foreign root class", b, "expected 'PlayInfo'"});
    }
    // The root has the right id and its text equals the class name, yet it is a string object, so
    // the text must not be taken for a class.
    out.push_back({"root is a string", Bytes().header().string(1, "PlayInfo").end(), "not a class object"});
    {
        Bytes b;
        b.header().library(2, "Other").add(Parts::PlayInfoHead(1, 2, 2, 2)).ref(3).ref(4);
        b.add(Parts::DataHead(3, 2)).add(dataValues()).add(achiAndEnd);
        out.push_back({"foreign library", b, "expected 'Gameplay'"});
    }
    {
        Bytes b;
        // Names, declared types and references are swapped together, so the record agrees with
        // itself and the order alone is wrong.
        b.header().library(2, "Gameplay").u8(kClassWithMembersAndTypes).classInfo(1, "PlayInfo", {"MyAchi", "MyData"});
        b.u8(bClass).u8(bClass).str("MyAchievement").i32(2).str("MyData").i32(2).i32(2).ref(4).ref(3);
        b.add(Parts::DataHead(3, 2)).add(dataValues()).add(achiAndEnd);
        out.push_back({"root members swapped", b, "is 'MyAchi', expected 'MyData'"});
    }
    {
        Bytes b = head();
        b.add(Parts::DataHead(3, 2)).add(dataValues());
        // An empty member list is enough here: the expected reason is about the class name, so
        // that is checked before the member count.
        b.u8(kClassWithMembersAndTypes).i32(4).str("MyData").i32(0).i32(2).end();
        out.push_back({"MyAchi refers to a MyData", b, "is class 'MyData', expected 'MyAchievement'"});
    }
    {   // MyData with "gold" renamed.
        Bytes b = head();
        // Differs from "gold" in case alone, so member names must be compared exactly.
        b.u8(kClassWithMembersAndTypes).i32(3).str("MyData").i32(27).str("Gold");
        auto names = Parts::DataNames();
        for (std::size_t i = 1; i < names.size(); ++i) b.str(names[i]);
        for (const auto& n : names) b.u8(Parts::IsString(n) ? bString : bPrimitive);
        for (const auto& n : names)
            if (!Parts::IsString(n)) b.u8(pInt32);
        b.i32(2).add(dataValues()).add(achiAndEnd);
        out.push_back({"member renamed", b, "is 'Gold', expected 'gold'"});
    }
    {   // MyData with only 26 members (version missing).
        Bytes b = head();
        b.u8(kClassWithMembersAndTypes).i32(3).str("MyData").i32(26);
        auto names = Parts::DataNames();
        // Drops the last name, version; accordingly the values below end with colorSelect and have
        // no closing null.
        names.pop_back();
        for (const auto& n : names) b.str(n);
        for (const auto& n : names) b.u8(Parts::IsString(n) ? bString : bPrimitive);
        for (const auto& n : names)
            if (!Parts::IsString(n)) b.u8(pInt32);
        b.i32(2).add(ints).null().null().i32(0).add(achiAndEnd);
        out.push_back({"member missing", b, "has 26 members, expected 27"});
    }
    {   // gold typed Int64.
        Bytes b = head();
        b.u8(kClassWithMembersAndTypes).i32(3).str("MyData").i32(27);
        const auto names = Parts::DataNames();
        for (const auto& n : names) b.str(n);
        for (const auto& n : names) b.u8(Parts::IsString(n) ? bString : bPrimitive);
        // gold is the first primitive, so its type byte comes first and the loop adds the other
        // 23. Its value then takes eight bytes, followed by 22 integers instead of 23.
        b.u8(pInt64);
        for (int i = 1; i < 24; ++i) b.u8(pInt32);
        b.i32(2).le(5, 8).add(Parts::Ints(22, 0)).null().null().i32(0).null().add(achiAndEnd);
        out.push_back({"member typed Int64", b, "'gold' of 'MyData' is not typed Primitive Int32"});
    }
    {   // version typed Object holding a boxed Int32.
        Bytes b = head();
        b.u8(kClassWithMembersAndTypes).i32(3).str("MyData").i32(27);
        const auto names = Parts::DataNames();
        for (const auto& n : names) b.str(n);
        // Object has no extra type information, just like String, so the 24 pInt32 bytes below
        // stay the same.
        for (const auto& n : names) b.u8(n == "version" ? bObject : Parts::IsString(n) ? bString : bPrimitive);
        for (int i = 0; i < 24; ++i) b.u8(pInt32);
        b.i32(2).add(ints).null().null().i32(0).u8(kMemberPrimitiveTyped).u8(pInt32).i32(1).add(achiAndEnd);
        out.push_back({"string member typed Object", b, "'version' of 'MyData' is not typed String"});
    }
    {   // completed typed PrimitiveArray Int16.
        Bytes b = head();
        b.add(Parts::DataHead(3, 2)).add(dataValues());
        b.u8(kClassWithMembersAndTypes).i32(4).str("MyAchievement").i32(25);
        for (const auto& n : Parts::AchiNames()) b.str(n);
        b.u8(bPrimitiveArray);
        for (int i = 0; i < 24; ++i) b.u8(bPrimitive);
        // This is the array's element type, ahead of those of the 24 integers. The array's value
        // is null, so the refusal comes from the declared type and not from the items.
        b.u8(pInt16);
        for (int i = 0; i < 24; ++i) b.u8(pInt32);
        b.i32(2).null().add(achiInts).end();
        out.push_back({"array typed Int16", b, "not typed PrimitiveArray Int32"});
    }
    {   // The root's MyData member declared as Class "MyData" of another library.
        Bytes b;
        // The object itself belongs to "Gameplay"; just the type declared in the root points to
        // "Elsewhere", and that is enough to refuse.
        b.header().library(2, "Gameplay").library(5, "Elsewhere").add(Parts::PlayInfoHead(1, 2, 5, 2)).ref(3).ref(4);
        b.add(Parts::DataHead(3, 2)).add(dataValues()).add(achiAndEnd);
        out.push_back({"member class of another library", b, "not typed Class 'MyData' of 'Gameplay'"});
    }
    {
        // A null string or array is read as empty, but a null member object is refused.
        Bytes b = Bytes().header().library(2, "Gameplay").add(Parts::PlayInfoHead(1, 2, 2, 2)).null().ref(4);
        b.add(achiAndEnd);
        out.push_back({"MyData null", b, "'MyData' of 'PlayInfo' is null"});
    }
    {   // An untyped MyData whose integer arrives as a string (layout known, so raw Int32 expected:
        // a BinaryObjectString record in an untyped class with unknown names is refused).
        Bytes b = head();
        b.u8(kClassWithMembers).classInfo(3, "MyData", {"gold"}).i32(2).string(9, "1");
        b.add(achiAndEnd);
        out.push_back({"untyped MyData with other members", b, "has 1 members, expected 27"});
    }
    {
        auto v = golden::FreshFile();
        v[0] = 1;
        out.push_back({"wrong header", Bytes(), "not an MS-NRBF stream"});
        // The entry is filled in place after it was added, copying the altered golden bytes one by
        // one.
        out.back().bytes = Bytes();
        for (auto x : v) out.back().bytes.u8(x);
    }
    {
        auto v = golden::FreshFile();
        v.push_back(0);
        Refusal r{"trailing byte", Bytes(), "1 bytes after MessageEnd"};
        for (auto x : v) r.bytes.u8(x);
        out.push_back(r);
    }
    {   // Far more items than any record, each one byte in the file and tens in memory: the
        // reader stops at the limit, long before the end.
        Bytes b = Bytes().header().u8(kArraySingleObject).i32(1).i32(100000);
        for (int i = 0; i < 100000; ++i) b.null();
        out.push_back({"a hundred thousand nulls", b.end(), "at byte 16409: more than 16384 objects, members"});
    }
    {
        Bytes b;
        for (auto x : golden::FreshFile()) b.u8(x);
        while (b.v().size() <= kMaxSaveFileBytes) b.u8(0);
        // The padding also leaves bytes after MessageEnd, but the reason must be the size, so the
        // size is checked before the content.
        out.push_back({"larger than any save", b, "larger than 262144 bytes"});
    }
    return out;
}

TEST(PlayInfoCodec, RefusesForeignAndDamagedFilesWithAReason) {
    for (const Refusal& r : Refusals()) {
        SCOPED_TRACE(r.name);
        std::string why;
        EXPECT_FALSE(Decode(r.bytes, &why));
        EXPECT_NE(why.find(r.reason), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
}

TEST(PlayInfoCodec, EveryTruncationOfTheGoldenFilesFails) {
    for (const auto& file : {golden::FreshFile(), golden::FilledFile()}) {
        for (std::size_t n = 0; n < file.size(); ++n) {
            std::string why;
            ASSERT_FALSE(DecodePlayInfo(std::span(file.data(), n), &why)) << "length " << n;
            ASSERT_FALSE(why.empty());
        }
    }
}

// Accepted changes are not compared with a record, because which bytes hold plain integers depends
// on the layout.
TEST(PlayInfoCodec, EverySingleByteDamageIsHandled) {
    // Each byte of the filled file set to a few values: the decoder either refuses with a reason
    // or returns some record (a changed integer is still a valid file); it never crashes.
    const auto file = golden::FilledFile();
    int refused = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        // The last value flips a single bit and so always differs from the original; the fixed
        // ones may equal it and are then skipped.
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x01}, std::uint8_t{0x7F}, std::uint8_t{0x80},
                                   std::uint8_t{0xFF}, static_cast<std::uint8_t>(file[i] ^ 0x10)}) {
            if (value == file[i]) continue;
            auto damaged = file;
            damaged[i] = value;
            std::string why;
            auto p = DecodePlayInfo(damaged, &why);
            if (!p) {
                ++refused;
                ASSERT_FALSE(why.empty());
            }
        }
    }
    // A lower bound, not an exact count: it catches a decoder that accepts nearly everything,
    // which the loop alone would let pass.
    EXPECT_GT(refused, 1000);
}

TEST(PlayInfoCodec, NullReasonPointerIsAllowed) {
    // Covers the failing path, where there is a reason but nowhere to store it, and an empty input
    // at the same time.
    EXPECT_FALSE(DecodePlayInfo({}));
    EXPECT_TRUE(DecodePlayInfo(golden::FreshFile()));
}

// ------------------------------------------------------------------ dump

TEST(PlayInfoCodec, DumpListsEveryFieldInDeclarationOrder) {
    const auto lines = DumpPlayInfo(golden::FilledRecord());
    // MyData's 27 lines take indexes 0 to 26 and MyAchievement's 25 follow from 27. So enemy1 is
    // at 27 + 7 = 34 and boss9 is last at 51. Both parts have a gold line, told apart by position
    // alone.
    ASSERT_EQ(lines.size(), 27u + 25u);
    EXPECT_EQ(lines[0], "gold=123456");
    EXPECT_EQ(lines[2], "diamond=-5");
    EXPECT_EQ(lines[19], "HPPotion=3");
    EXPECT_EQ(lines[23], "LastChestOpen=638400000000000000");
    EXPECT_EQ(lines[24], "timeView=638400000000000000");
    EXPECT_EQ(lines[25], "colorSelect=3");
    EXPECT_EQ(lines[26], "version=1.2.3 \xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(lines[27], "completed=1,4,7,1000000");
    EXPECT_EQ(lines[28], "gold=1");
    EXPECT_EQ(lines[34], "enemy1=11");
    EXPECT_EQ(lines[51], "boss9=-2147483648");

    const auto fresh = DumpPlayInfo(PlayInfo{});
    EXPECT_EQ(fresh[7], "hatAva=1");
    EXPECT_EQ(fresh[23], "LastChestOpen=");
    // An empty array still gets its line, so the indexes do not depend on the contents.
    EXPECT_EQ(fresh[27], "completed=");
}

TEST(PlayInfoCodec, DumpEscapesControlCharacters) {
    PlayInfo p;
    p.MyData.version = "a\nb\\c\td\x01";
    // Newline and tab get short escapes, and other control characters two hex digits. The
    // backslash is doubled so that real text such as \n cannot be mistaken for an escaped newline.
    EXPECT_EQ(DumpPlayInfo(p)[26], "version=a\\nb\\\\c\\td\\x01");
}

}  // namespace
