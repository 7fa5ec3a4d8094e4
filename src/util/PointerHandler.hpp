#pragma once

class PointerHandler {
public:
    // True when an interface element on layer 5 ("UI") lies under the pointer.
    static bool IsPointerOverUI();
};
