#pragma once
// Makes the saved data last: in the browser the data folder is a copy in memory that is written
// back to the page's persistent storage after each save; elsewhere the files are already on disk.
namespace rt {

#ifdef __EMSCRIPTEN__
void SyncSavedData();
#else
inline void SyncSavedData() {}
#endif

}  // namespace rt
