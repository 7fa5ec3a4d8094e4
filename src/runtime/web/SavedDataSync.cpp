#include "runtime/SavedDataSync.hpp"

#include <emscripten.h>

// The page mounted the data folder on its persistent storage and read it in before the game
// started (web/game_pre.js). Writing back runs in the background; the page counts the writes
// under way so a test can wait for them.
EM_JS(void, WriteBackSavedData, (), {
    if (!Module.savedDataMounted) return;
    Module.savedDataSyncs = (Module.savedDataSyncs || 0) + 1;
    FS.syncfs(false, function(error) {
        Module.savedDataSyncs -= 1;
        if (error) console.error("the saved data could not be stored: " + error);
    });
});

namespace rt {

void SyncSavedData() { WriteBackSavedData(); }

}  // namespace rt
