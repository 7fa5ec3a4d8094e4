#pragma once
// One parsed line of a script (see README.md, "Scripts").
#include <string>

struct ScriptCommand {
    enum class Kind {
        Press,         // press Panel/Node [within SECONDS]
        Tap,           // tap X Y
        Joystick,      // joystick X Y SECONDS
        Autoplay,      // autoplay on|off
        Wait,          // wait SECONDS
        ExpectScreen,  // expect screen NAME [within SECONDS]
        ExpectPopup,   // expect popup NAME [within SECONDS]
        ExpectText,    // expect text Panel/Node "TEXT" [within SECONDS]
        ExpectSave,    // expect save JSON-POINTER VALUE [within SECONDS]
        Screenshot,    // screenshot FILE
        Offline,       // offline on|off
        Quit,          // quit
    };

    Kind kind = Kind::Quit;
    int line = 0;          // 1-based line number in the script
    std::string source;    // the line as written, without surrounding spaces
    std::string panel;     // press, expect text: the panel's UI_PANEL name; expect screen/popup: NAME
    std::string node;      // press, expect text: the node's name in the panel's layout
    std::string text;      // expect text: the text; expect save: the JSON pointer; screenshot: the file
    std::string value;     // expect save: the expected value as JSON text
    float x = 0.0f;        // tap: reference pixels from the left; joystick: horizontal axis
    float y = 0.0f;        // tap: reference pixels from the top; joystick: vertical axis
    double seconds = 0.0;  // joystick, wait: game seconds; press, expectations: how long to wait for them ("within")
    bool on = false;       // autoplay, offline
};
