/*
 * Checks a text reveal that shows a label's words one by one and raises its finished flag once the
 * whole text is up. The fixture wires a plain label through a UILabel to the writer; the tests
 * then call Init, start the effect, step the headless runtime and compare what the label holds. A
 * partial text has a space before its first word and the full text does not, so the expected
 * strings also tell which of the two is showing.
 */
#include "ui/UITypeWriter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.hpp"
#include "runtime/ui/Label.hpp"
#include "ui/UILabel.hpp"

class UITypeWriterTest : public WidgetFixture {
protected:
    struct Write {
        int frame;
        std::string text;
        bool operator==(const Write&) const = default;
    };
    void SetUp() override {
        rt::GameObject& o = makeUI("Text");
        label = &o.addComponent<rt::Label>();
        auto& facade = o.addComponent<UILabel>();
        facade.plainText = label;
        writer = &o.addComponent<UITypeWriter>();
        writer->Label = &facade;
    }
    // The label's text after each change, with the frame it appeared in (0: before any frame).
    std::vector<Write> record(int frames) {
        // Only changes are stored, so a result of size 1 means the text stayed the same through
        // all the frames.
        std::vector<Write> writes{{0, label->text()}};
        for (int frame = 1; frame <= frames; ++frame) {
            runtime.step(kDt);
            if (label->text() != writes.back().text) writes.push_back({frame, label->text()});
        }
        return writes;
    }
    rt::Label* label = nullptr;
    UITypeWriter* writer = nullptr;
};

TEST_F(UITypeWriterTest, RevealsAWordPerIntervalAndTheLastWithTheFullText) {
    writer->Init("tap to play now", 1.5f);  // four words: 1.5 / (4 x 1.5) = 0.25 s apart
    writer->StartEffect();
    EXPECT_FALSE(writer->IsFinished);
    // 0.25 s is 15 frames, so the last word arrives at frame 45, after half of the 1.5 s passed to
    // Init.
    const std::vector<Write> expected{{0, " tap"}, {15, " tap to"}, {30, " tap to play"}, {45, "tap to play now"}};
    EXPECT_EQ(record(120), expected);
    EXPECT_TRUE(writer->IsFinished);
    EXPECT_EQ(writer->Words, (std::vector<std::string>{"tap", "to", "play", "now"}));
}

TEST_F(UITypeWriterTest, ShortTextsAndNoDurationShowTheWholeTextAtOnce) {
    struct Case {
        const char* content;
        float duration;
    };
    // A zero or negative duration, a single word and an empty text all skip the reveal.
    const Case cases[] = {{"one two three", 0.0f}, {"one two three", -1.0f}, {"single", 2.0f}, {"", 2.0f}};
    for (const Case& c : cases) {
        label->setText("old");
        writer->Init(c.content, c.duration);
        writer->StartEffect();
        EXPECT_EQ(label->text(), c.content) << c.content << " " << c.duration;
        EXPECT_TRUE(writer->IsFinished);
        EXPECT_EQ(record(60).size(), 1u);
    }
}

TEST_F(UITypeWriterTest, FinishingEarlyShowsTheTextAndStopsTheReveal) {
    writer->Init("a b c d e", 3.0f);
    writer->StartEffect();
    // The words are 3 / (5 x 1.5) = 0.4 s apart, so the reveal is cut off after its second word.
    run(0.5f);
    writer->FinishEffect();
    EXPECT_TRUE(writer->IsFinished);
    EXPECT_EQ(record(240).size(), 1u);
    EXPECT_EQ(label->text(), "a b c d e");
}

TEST_F(UITypeWriterTest, AutoStartRevealsBeforeTheFirstFrameAndARestartBeginsAgain) {
    rt::GameObject& o = makeUI("Auto");
    rt::Label& text = o.addComponent<rt::Label>();
    auto& facade = o.addComponent<UILabel>();
    facade.plainText = &text;
    auto& autoWriter = o.addComponent<UITypeWriter>();
    autoWriter.Label = &facade;
    autoWriter.AutoStart = true;
    autoWriter.Init("double  space", 0.9f);  // words "double", "", "space": 0.2 s apart
    runtime.step(kDt);
    EXPECT_EQ(text.text(), " double");
    // The empty word between the two spaces takes an interval of its own and adds just its space.
    run(0.2f);
    EXPECT_EQ(text.text(), " double ");
    autoWriter.StartEffect();
    EXPECT_EQ(text.text(), " double");
    // Counted from the restart, two intervals of 0.2 s bring the last word.
    run(0.4f);
    EXPECT_EQ(text.text(), "double  space");
}

TEST_F(UITypeWriterTest, TheRevealRunsOnGameTime) {
    writer->Init("tap to play now", 1.5f);
    writer->StartEffect();
    runtime.time().timeScale = 0.0f;
    EXPECT_EQ(record(60).size(), 1u);
    EXPECT_EQ(label->text(), " tap");
    runtime.time().timeScale = 1.0f;
    run(0.75f);
    EXPECT_EQ(label->text(), "tap to play now");
}
