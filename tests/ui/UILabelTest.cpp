/*
 * Exercises a label facade that forwards text, colour and visibility to a plain label, a rich
 * label, both or neither. The facade keeps its own copy of text and colour, so its getters answer
 * even with no target attached. At start it takes its colour from the attached labels.
 */
#include "ui/UILabel.hpp"

#include <gtest/gtest.h>

#include "WidgetFixture.hpp"
#include "runtime/ui/Label.hpp"

class UILabelTest : public WidgetFixture {
protected:
    rt::Label& makeLabel(const char* name, glm::vec4 color, bool rich) {
        rt::Label& label = makeUI(name).addComponent<rt::Label>();
        label.color = color;
        label.richText = rich;
        return label;
    }
};

TEST_F(UILabelTest, WritesTextAndColourIntoEveryTargetThatIsThere) {
    struct Case {
        const char* what;
        bool plain, rich;
    };
    // All four combinations of attached targets. A label left unattached must keep its empty text
    // and white colour, which shows the facade touches nothing it was not given.
    const Case cases[] = {{"both", true, true}, {"plain only", true, false}, {"rich only", false, true}, {"none", false, false}};
    for (const Case& c : cases) {
        rt::Label& plain = makeLabel("Plain", glm::vec4(1), false);
        rt::Label& rich = makeLabel("Rich", glm::vec4(1), true);
        auto& facade = makeUI("Facade").addComponent<UILabel>();
        if (c.plain) facade.plainText = &plain;
        if (c.rich) facade.richText = &rich;
        facade.setText("12,345");
        facade.setColor({1, 0, 0, 1});
        EXPECT_EQ(facade.text(), "12,345") << c.what;
        EXPECT_EQ(facade.color(), glm::vec4(1, 0, 0, 1)) << c.what;
        EXPECT_EQ(plain.text(), c.plain ? "12,345" : "") << c.what;
        EXPECT_EQ(rich.text(), c.rich ? "12,345" : "") << c.what;
        EXPECT_EQ(plain.color, c.plain ? glm::vec4(1, 0, 0, 1) : glm::vec4(1)) << c.what;
        EXPECT_EQ(rich.color, c.rich ? glm::vec4(1, 0, 0, 1) : glm::vec4(1)) << c.what;
    }
}

TEST_F(UILabelTest, TakesItsColourFromTheLabelsAtStartTheRichOneWinning) {
    auto& facade = makeUI("Facade").addComponent<UILabel>();
    rt::Label& plain = makeLabel("Plain", {0, 1, 0, 1}, false);
    rt::Label& rich = makeLabel("Rich", {0, 0, 1, 1}, true);
    facade.plainText = &plain;
    facade.richText = &rich;
    // Before the first frame the facade still reports its default white, although both labels are
    // already attached.
    EXPECT_EQ(facade.color(), glm::vec4(1.0f));
    // The step runs the start phase, where blue from the rich label wins over green from the plain
    // one.
    runtime.step(kDt);
    EXPECT_EQ(facade.color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(UILabelTest, TextIsWhatWasSetNeverReadBackAndShowHideSwitchTheLabels) {
    auto& facade = makeUI("Facade").addComponent<UILabel>();
    rt::Label& plain = makeLabel("Plain", glm::vec4(1), false);
    rt::Label& rich = makeLabel("Rich", glm::vec4(1), true);
    facade.plainText = &plain;
    facade.richText = &rich;
    facade.setText("LEVEL 1");
    // Writing to a label directly bypasses the facade, which goes on reporting the text it was
    // last given.
    plain.setText("changed elsewhere");
    EXPECT_EQ(facade.text(), "LEVEL 1");
    facade.Hide();
    EXPECT_FALSE(plain.enabled());
    EXPECT_FALSE(rich.enabled());
    facade.Show();
    EXPECT_TRUE(plain.enabled());
    EXPECT_TRUE(rich.enabled());
}
