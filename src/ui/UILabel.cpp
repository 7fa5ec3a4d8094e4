/*
 * Repeats each write on whichever of the two labels is set, so either reference may be empty.
 */
#include "ui/UILabel.hpp"

#include "runtime/ui/Label.hpp"

void UILabel::setText(std::string_view value) {
    myValue.assign(value.data(), value.size());
    if (rt::Label* label = plainText.get()) label->setText(myValue);
    if (rt::Label* label = richText.get()) label->setText(myValue);
}

void UILabel::setColor(const glm::vec4& value) {
    myColor = value;
    if (rt::Label* label = plainText.get()) label->color = value;
    if (rt::Label* label = richText.get()) label->color = value;
}

// Adopts the colour the labels already have; richText is read last, so it wins when both are set.
// Text is not adopted, so text() stays empty until setText is called.
void UILabel::start() {
    if (rt::Label* label = plainText.get()) myColor = label->color;
    if (rt::Label* label = richText.get()) myColor = label->color;
}

void UILabel::Show() {
    if (rt::Label* label = plainText.get()) label->setEnabled(true);
    if (rt::Label* label = richText.get()) label->setEnabled(true);
}

void UILabel::Hide() {
    if (rt::Label* label = plainText.get()) label->setEnabled(false);
    if (rt::Label* label = richText.get()) label->setEnabled(false);
}
