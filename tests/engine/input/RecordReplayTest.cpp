/*
 * Checks that a recorded run can be played back exactly, and that the text format behind it is
 * stable and strict. RecordRun plays a script of live input into a world and writes it to a file;
 * ReplayRun feeds that file to a second world with the same seed. A Reactor in each turns input
 * into trace lines, and the two traces must be equal. The remaining tests work on the format
 * itself: single frames written and read back, fixed sample lines, malformed files with their
 * error messages, and hand-made files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/InputRecordFormat.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using eng::PointerEvent;
using eng::PointerPhase;
using input_test::InputWorld;

// Reacts to everything the input offers, and draws from the world's random generator on
// each reaction, so any difference in input, order or frame time changes the trace.
class Reactor : public eng::Cloneable<Reactor> {
public:
    void Update() override {
        eng::World& world = GetWorld();
        auto* input = world.GetSystem<eng::Input>();
        // The roll is drawn only on a press, so one missing or extra press shifts the random
        // numbers of all later draws.
        if (input->GetActionDown("attack")) eng::Trace::Emit("attack", {{"roll", world.GetRandom().Range(0, 100)}});
        // The spawn position uses the accumulated x, so an axis difference in an earlier frame
        // reaches the spawn too.
        if (input->GetActionDown("jump")) world.Spawn(GetObject(), {x, 0, 0});
        if (input->GetActionUp("pause")) eng::Trace::Emit("pause");
        // Scaling by the frame time and summing lets x remember both axis and timing errors from
        // earlier frames.
        x += input->GetAxis("move") * world.GetTime().DeltaTime();
        if (input->GetAxisRaw("vertical") != 0.0f) eng::Trace::Emit("climb", {{"v", input->GetAxis("vertical")}});
        for (const PointerEvent& e : input->PointerEvents())
            eng::Trace::Emit("pointer", {{"id", e.pointerId},
                                         {"phase", static_cast<int>(e.phase)},
                                         {"x", e.position.x},
                                         {"y", e.position.y},
                                         {"roll", world.GetRandom().Value()}});
        if (input->MouseWheel().y != 0.0f) eng::Trace::Emit("scroll", {{"y", input->MouseWheel().y}});
        // This line is emitted on each update whatever the input does, so a run has at least one
        // line per frame.
        eng::Trace::Emit("frame", {{"x", x}, {"dt", world.GetTime().DeltaTime()}, {"mouse", input->MousePosition().x}});
    }
    // Steps draw from the same generator as Update, so a different number of steps in a frame also
    // changes the rolls that follow.
    void FixedUpdate() override { eng::Trace::Emit("step", {{"roll", GetWorld().GetRandom().Range(0.0f, 1.0f)}}); }

    float x = 0.0f;
};

// Collects the trace while it lives.
class TraceLines {
public:
    // The listener is set globally with the address of this object, so the destructor has to clear
    // it, and two of these must not overlap. RecordRun and ReplayRun each keep one in their own
    // scope.
    TraceLines() { eng::Trace::SetListener(&TraceLines::Add, this); }
    ~TraceLines() { eng::Trace::SetListener(nullptr, nullptr); }
    std::vector<std::string> lines;

private:
    // The listener is a plain function with a void pointer, so it is static and gets the object
    // back by a cast.
    static void Add(const nlohmann::json& line, void* self) { static_cast<TraceLines*>(self)->lines.push_back(line.dump()); }
};

struct ReactorWorld : InputWorld {
    ReactorWorld() {
        // The recording and the replay both start from this seed; with different seeds the rolls
        // would differ even for identical input.
        world.GetRandom().Seed(2024);
        world.CreateObject("reactor")->AddComponent<Reactor>();
    }
};

// Uneven times vary the number of fixed steps per frame. The 0.5 s entry lies beyond the 1/3 s
// limit that the record reader enforces, so the record has to hold the time after the cut for the
// replay to load.
constexpr float kFrameTimes[] = {1.0f / 60.0f, 1.0f / 144.0f, 0.0213f, 0.05f, 0.5f};

// The player's own keys: attack and jump swapped.
eng::ActionBindings Swapped() {
    eng::ActionBindings bindings = input_test::TestBindings();
    std::string error;
    // Set replaces the whole list of inputs, so "attack" loses its pad button here as well as its
    // key.
    bindings.Set("attack", {"key Space"}, error);
    bindings.Set("jump", {"key X"}, error);
    return bindings;
}

// Live input of every kind, from SDL events and from injection, over `frames` frames.
void PlayScript(ReactorWorld& w, int frames) {
    using namespace input_test;
    for (int f = 0; f < frames; ++f) {
        // X goes down on frames 0, 7, 14 and so on, and up on the frame after. Space follows its
        // own rhythm of 11 frames through injection, so the two drift against each other.
        if (f % 7 == 0) w.Send(KeyEvent(SDL_SCANCODE_X, true));
        if (f % 7 == 1) w.Send(KeyEvent(SDL_SCANCODE_X, false));
        if (f % 11 == 2) w.input->InjectKey(SDL_SCANCODE_SPACE, true);
        if (f % 11 == 3) w.input->InjectKey(SDL_SCANCODE_SPACE, false);
        if (f == 5) w.Send(KeyEvent(SDL_SCANCODE_RIGHT, true));
        // Left Shift is bound to no action in either set of bindings, and its name contains a
        // space.
        if (f == 25) w.Send(KeyEvent(SDL_SCANCODE_LSHIFT, true));
        if (f == 30) w.Send(KeyEvent(SDL_SCANCODE_RIGHT, false));
        if (f == 12) w.Send(Finger(SDL_FINGERDOWN, 9, 0.3f, 0.7f));
        // The finger slides from 0.43 at frame 13 to 0.49 at frame 19, then lifts at 0.5 on frame
        // 20.
        if (f > 12 && f < 20) w.Send(Finger(SDL_FINGERMOTION, 9, 0.3f + f * 0.01f, 0.7f));
        if (f == 20) w.Send(Finger(SDL_FINGERUP, 9, 0.5f, 0.7f));
        if (f == 15) w.input->InjectPointer(PointerEvent{-1, PointerPhase::Down, {100.25f, 200.5f}});
        if (f == 16) w.input->InjectPointer(PointerEvent{-1, PointerPhase::Up, {100.25f, 200.5f}});
        if (f == 18) w.Send(MouseMotion(33, 44));
        if (f == 22) w.Send(PadButton(4, SDL_CONTROLLER_BUTTON_START, true));
        if (f == 23) w.Send(PadButton(4, SDL_CONTROLLER_BUTTON_START, false));
        // The stick stays pushed up until frame 34 sends 0. No event arrives in between, so the
        // replay has to hold the value by itself.
        if (f == 26) w.Send(PadAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -30000));
        if (f == 34) w.Send(PadAxis(4, SDL_CONTROLLER_AXIS_LEFTY, 0));
        if (f == 8 || f == 9) w.input->PressAction("attack");
        if (f == 40) w.input->InjectAction("move", -0.75f);
        // From here on X means "jump" and Space "attack": the Space press at frame 46 attacks and
        // the X press at frame 49 jumps. The replay matches only if it switches at the same frame.
        if (f == 45) w.input->SetBindings(Swapped());  // rebound during the run
        if (f == 28) {
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.preciseY = -2.0f;
            w.Send(wheel);
        }
        // The frame runs after all events of its turn have been offered, so they belong to this
        // frame in the record.
        w.Frame(kFrameTimes[f % 5]);
    }
}

// The trace of a scripted run, recorded to `path`.
std::vector<std::string> RecordRun(const std::string& path, int frames) {
    TraceLines trace;
    ReactorWorld w;
    std::string error;
    auto recorder = eng::InputRecorder::Open(path, error);
    // gtest's ASSERT macros need a function returning void, so a failure is added by hand here and
    // in ReplayRun.
    if (!recorder) ADD_FAILURE() << error;
    // Recording starts before the first frame, so the record begins at frame 1 with the bindings
    // in force.
    w.input->Record(std::move(recorder));
    PlayScript(w, frames);
    // The lines are copied out before the world is destroyed, so anything traced during its
    // destruction stays out of the comparison.
    return trace.lines;
}

// The trace of the run played back from `path`, with live input offered all along, on a
// game whose player has rebound the keys since.
std::vector<std::string> ReplayRun(const std::string& path, int& frames) {
    TraceLines trace;
    ReactorWorld w;
    w.input->SetBindings(Swapped());
    std::string error;
    auto replayer = eng::InputReplayer::Load(path, error);
    if (!replayer) ADD_FAILURE() << error;
    w.input->Replay(std::move(replayer));
    // The loop ends when the optional is empty, not when the time is 0. The count goes back
    // through frames, so the caller can check that no frame was lost or added.
    for (frames = 0; std::optional<float> time = w.input->NextReplayFrameTime(); ++frames) {
        // These presses alternate between down and up and hit keys bound to "attack" and "jump" in
        // both sets of bindings, so any that slipped through would show in the trace.
        w.Send(input_test::KeyEvent(SDL_SCANCODE_X, frames % 2 == 0));  // to be ignored
        w.input->InjectKey(SDL_SCANCODE_SPACE, frames % 2 == 0);
        // The recorded time is used instead of kFrame, since the movement and the number of fixed
        // steps depend on it.
        w.Frame(*time);
    }
    return trace.lines;
}

TEST(InputRecordReplay, ReplayWithTheSameSeedGivesTheSameTraceWhateverTheBindingsNow) {
    platform_test::TempDir dir;
    const std::string path = (dir.Path() / "run.input").string();
    constexpr int kFrames = 60;
    const std::vector<std::string> recorded = RecordRun(path, kFrames);
    int frames = 0;
    const std::vector<std::string> replayed = ReplayRun(path, frames);
    EXPECT_EQ(frames, kFrames);

    // Two empty traces would also be equal, so this first makes sure that the reactor ran.
    ASSERT_GT(recorded.size(), static_cast<std::size_t>(kFrames));
    // Each kind of reaction must appear at least once, or equal traces would say nothing about
    // that kind of input. The quotes are part of the search, so it matches a whole JSON string.
    for (const char* event : {"\"attack\"", "\"spawned\"", "\"pause\"", "\"climb\"", "\"pointer\"", "\"scroll\""}) {
        bool seen = false;
        for (const std::string& line : recorded) seen = seen || line.find(event) != std::string::npos;
        EXPECT_TRUE(seen) << "the script never made " << event;
    }
    EXPECT_EQ(replayed, recorded);

    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A missing bind line gives npos, the largest value, so the comparison fails in that case too.
    EXPECT_LT(text.find("\nbind attack | key X | pad x\n"), text.find("\n1 ")) << "the bindings before frame 1";
    EXPECT_NE(text.find("\nbind attack | key Space\n"), std::string::npos) << "and again when rebound";
    // An action pressed directly is recorded by its name with the value 1, not as a key.
    EXPECT_NE(text.find(" | action attack 1"), std::string::npos) << text.substr(0, 400);
}

// A record from before records kept their bindings plays with the game's defaults, not with
// the player's current keys.
TEST(InputRecordReplay, AFormat1RecordPlaysWithTheDefaultBindings) {
    // Format 1 has no bind lines, so the meaning of X must come from elsewhere. The defaults make
    // it "attack" and the player's swapped keys make it "jump", so the two checks below tell which
    // set was used.
    std::istringstream in("inkblade-input 1\n1 0.016 | key down X\n2 0.016\n");
    std::string error;
    auto replayer = eng::InputReplayer::Read(in, "old.input", error);
    ASSERT_TRUE(replayer) << error;
    InputWorld w;
    w.input->SetDefaultBindings(input_test::TestBindings());
    w.input->SetBindings(Swapped());
    w.input->Replay(std::move(replayer));
    w.Frame();
    EXPECT_TRUE(w.input->GetActionDown("attack"));
    EXPECT_FALSE(w.input->GetActionDown("jump"));
}

TEST(InputRecordFormat, EveryEventAndKeyReadsBackExactly) {
    // Values such as 1/144, -1/3 and 1e-7 have no short exact decimal form, so they show whether
    // the text keeps enough digits.
    eng::InputFrameRecord record{41, 1.0f / 144.0f, glm::ivec2{1920, 1080}, {}, std::nullopt};
    record.events = {eng::KeyEvent{SDL_SCANCODE_SPACE, true},
                     eng::KeyEvent{SDL_SCANCODE_LSHIFT, false},
                     eng::PadButtonEvent{SDL_CONTROLLER_BUTTON_DPAD_LEFT, true},
                     eng::PadStickEvent{{0.1f, -1.0f / 3.0f}},
                     eng::PointerEvent{2, PointerPhase::Cancel, {1e-7f, 719.999939f}},
                     eng::MouseMoveEvent{{3.5f, 4.0f}},
                     eng::WheelEvent{{0.0f, -1.25f}},
                     eng::ActionEvent{"move", -0.75f}};
    // Every key SDL can send, including those whose names have spaces or '|' or none at all.
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode)
        record.events.push_back(eng::KeyEvent{static_cast<SDL_Scancode>(scancode), scancode % 2 == 0});

    // The loop above starts at 1 because scancode 0 is SDL's unknown key. All these events go into
    // one line, which must hold no line break, as a record has one frame per line.
    const std::string line = eng::FormatInputFrame(record);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    std::string error;
    const std::optional<eng::InputFrameRecord> back = eng::ParseInputFrame(line, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frame, 41u);
    // The floats are compared exactly, without a tolerance, since a replay that is off by the last
    // bit could drift from the recording.
    EXPECT_EQ(back->realTime, record.realTime);
    EXPECT_EQ(back->displaySize, record.displaySize);
    ASSERT_EQ(back->events.size(), record.events.size());
    // Events are compared through their text, each wrapped in an otherwise empty frame. That alone
    // would miss a loss that happens in the writing, so the checks below look at the stored
    // floats.
    for (std::size_t i = 0; i < record.events.size(); ++i)
        EXPECT_EQ(eng::FormatInputFrame({0, 0, std::nullopt, {back->events[i]}, std::nullopt}),
                  eng::FormatInputFrame({0, 0, std::nullopt, {record.events[i]}, std::nullopt}));
    // The indices 4 and 3 are places in the list above, so inserting an event before them means
    // changing them. std::get throws if the type at that place is another one.
    const auto& cancel = std::get<eng::PointerEvent>(back->events[4]);
    EXPECT_EQ(cancel.position, glm::vec2(1e-7f, 719.999939f));
    EXPECT_EQ(std::get<eng::PadStickEvent>(back->events[3]).value.y, -1.0f / 3.0f);
}

// The lines of the documented example: old records must keep reading the same way.
TEST(InputRecordFormat, DocumentedLinesReadAndWriteUnchanged) {
    // Numbers are written with up to nine significant digits, enough to tell any two floats apart,
    // and whole numbers without a decimal point.
    const char* lines[] = {
        "1 0.0166666675 | display 1280 720",
        "2 0.0168999992 | key down Right | key down X",
        "3 0.0166666675 | key up X | pointer 0 down 1024 648",
        "4 0.0069444445 | pointer 0 up 1024 648 | pad down a | stick -0.732444227 0",
        "5 0.333333343 | key down Left Shift | mouse 300 200 | wheel 0 -1 | action jump 1",
        "6 0.0166666675 | key down #100 | pointer -1 cancel 0.5 2",
    };
    for (const char* line : lines) {
        std::string error;
        const std::optional<eng::InputFrameRecord> record = eng::ParseInputFrame(line, error);
        ASSERT_TRUE(record) << line << ": " << error;
        // Reading and writing must give back the same characters, so spacing, key names and the
        // form of numbers are all part of the format.
        EXPECT_EQ(eng::FormatInputFrame(*record), line);
    }
}

TEST(InputRecordReplay, MalformedOrMissingFilesGiveALineNamingThePlace) {
    const std::string header = std::string(eng::kInputRecordHeader) + "\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "run.input:1: empty"},
        {"1 0.016\n", "run.input:1: not an input record"},
        {header + "1 0.016\n2\n", "run.input:3: a frame line starts with the frame number and the frame time"},
        {header + "x 0.016\n", "run.input:2: bad frame number 'x'"},
        {header + "-1 0.016\n", "run.input:2: bad frame number '-1'"},
        {header + "1 fast\n", "run.input:2: 'fast' is not a number"},
        {header + "1 nan\n", "run.input:2: 'nan' is not a number"},
        {header + "1 -0.5\n", "run.input:2: negative frame time '-0.5'"},
        {header + "1 0.016\n3 0.016\n", "run.input:3: frame 3 follows frame 1"},
        {header + "7 0.016\n", "run.input:2: the first frame is 7; a record starts at frame 1"},
        {header + "1 0.5\n", "run.input:2: frame time '0.5' is beyond the 1/3 s cut"},
        {header + std::string("1 0.016 | key down Sp\0ace\n", 27), "run.input:2: control byte \\x00 at column 22"},
        {header + "1 0.016 | key down \xff\xfe\n", "run.input:2: unknown key '\\xff\\xfe'"},
        {header + "1 0.016 | pad down \x1b[2J\n", "run.input:2: control byte \\x1b at column 20"},
        {header + "1 0.016 | key down \xc3\xa9\xed\xa0\x80\n", "run.input:2: unknown key '\xc3\xa9\\xed\\xa0\\x80'"},
        {header + "1 0.016 | jump\n", "run.input:2: unknown event 'jump'"},
        {header + "1 0.016 | key down\n", "run.input:2: 'key' takes down or up and a key name"},
        {header + "1 0.016 | key held Space\n", "run.input:2: expected down or up, not 'held'"},
        {header + "1 0.016 | key down Spacebar\n", "run.input:2: unknown key 'Spacebar'"},
        {header + "1 0.016 | key down #999\n", "run.input:2: unknown key '#999'"},
        {header + "1 0.016 | pad down turbo\n", "run.input:2: unknown pad button 'turbo'"},
        {header + "1 0.016 | pointer 0 tap 1 2\n", "run.input:2: unknown pointer phase 'tap'"},
        {header + "1 0.016 | pointer -2 down 1 2\n", "run.input:2: bad pointer id '-2'"},
        {header + "1 0.016 | pointer 0 down 1\n", "run.input:2: 'pointer' takes an id, a phase and two numbers"},
        {header + "1 0.016 | mouse 1 1e99\n", "run.input:2: '1e99' is not a number"},
        {header + "1 0.016 | stick 1\n", "run.input:2: 'stick' takes two numbers"},
        {header + "1 0.016 | display 0 720\n", "run.input:2: 'display' takes a width and a height in pixels"},
        {header + "1 0.016 |\n", "run.input:2: empty event"},
        {header + "1 0.016 | action jump\n", "run.input:2: 'action' takes a name and a number"},
        {header + "bind jump | key Spacebar\n", "run.input:2: unknown key 'Spacebar'"},
        {header + "bind | key X\n", "run.input:2: a bind line is 'bind ACTION' and its inputs"},
        {header + "bind move | key X | stick leftx\n", "run.input:2: 'key X' in the axis 'move' needs a side"},
        {"inkblade-input 1\nbind jump | key Space\n", "run.input:2: bad frame number 'bind'"},  // format 1 has none
    };
    // One case passes an explicit length, because the text would otherwise end at its embedded
    // zero byte. Columns count from 1: in "1 0.016 | key down Sp" the p is column 21, so the byte
    // after it is reported at 22.
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        EXPECT_EQ(eng::InputReplayer::Read(in, "run.input", error), nullptr) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and a message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        // The cast matters where char is signed: the first byte of the valid é in one case would
        // be negative and fail the range check. Bytes that are not valid UTF-8 must arrive as
        // escapes instead.
        for (const char byte : error)
            EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f) << "raw control bytes in: " << error;
    }

    std::string error;
    // A file that cannot be opened has no line to name, so the message starts with the path alone,
    // for reading and for writing.
    EXPECT_EQ(eng::InputReplayer::Load("no-such-dir/run.input", error), nullptr);
    EXPECT_EQ(error.rfind("no-such-dir/run.input: ", 0), 0u) << error;
    EXPECT_EQ(eng::InputRecorder::Open("no-such-dir/run.input", error), nullptr);
    EXPECT_EQ(error.rfind("no-such-dir/run.input: ", 0), 0u) << error;
}

TEST(InputRecordReplay, CommentsBlankLinesAndWindowsLineEndsAreAccepted) {
    // A comment may even come before the header. The carriage returns must not end up in the key
    // name "Left Shift" or in the last number.
    std::istringstream in("# made by hand\r\ninkblade-input 1\r\n\r\n1 0.25 | key down Left Shift\r\n2 0.125\r\n");
    std::string error;
    auto replayer = eng::InputReplayer::Read(in, "hand.input", error);
    ASSERT_TRUE(replayer) << error;
    // Asking for the time does not move on; TakeFrame does. Both times are exact in binary, so
    // they can be compared without a tolerance.
    EXPECT_EQ(replayer->NextFrameTime(), 0.25f);
    const eng::InputFrameRecord* first = replayer->TakeFrame();
    ASSERT_EQ(first->events.size(), 1u);
    EXPECT_EQ(std::get<eng::KeyEvent>(first->events[0]).scancode, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(replayer->NextFrameTime(), 0.125f);
    replayer->TakeFrame();
    // Past the last frame both calls report the end, by an empty optional and by null, and it is
    // the empty optional that stops the loop in ReplayRun.
    EXPECT_EQ(replayer->NextFrameTime(), std::nullopt);
    EXPECT_EQ(replayer->TakeFrame(), nullptr);
}

}  // namespace
