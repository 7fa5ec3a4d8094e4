#pragma once
// One text façade over a plain and a rich-text label: what is written goes to both, and the
// façade remembers the last text and colour it was given (it never reads them back).
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt { class Label; }

class UILabel : public rt::Component {
public:
    UILabel() : Component(false) {}

    rt::Ref<rt::Label> plainText;
    rt::Ref<rt::Label> richText;

    const std::string& text() const { return myValue; }
    void setText(std::string_view value);
    const glm::vec4& color() const { return myColor; }
    void setColor(const glm::vec4& value);

    void Show();
    void Hide();

protected:
    void start() override;

private:
    std::string myValue;
    glm::vec4 myColor{1.0f};
};
