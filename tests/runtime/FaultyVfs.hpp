#pragma once
// An SQLite file layer for tests that passes everything to the system's layer and can make
// chosen operations fail the way a full disk, a failing drive or a missing permission would.
// While an instance lives it is SQLite's default, so code under test uses it unchanged. It
// also records every file removal SQLite asks for, with whether the folder is to be synced.
#include <sqlite3.h>

#include <cerrno>
#include <string>
#include <vector>

class FaultyVfs {
public:
    struct Removal {
        std::string path;
        bool syncFolder;
    };

    // Opening any file fails as the system call would with this error (0: no fault).
    int openErrno = 0;
    // Opening a rollback journal fails so (0: no fault): a folder that lets the database file
    // be written but no file be created beside it.
    int journalOpenErrno = 0;
    // Reads of the database file fail with this SQLite code (SQLITE_OK: no fault).
    int readError = SQLITE_OK;
    // Writes to any file fail with this SQLite code (SQLITE_OK: no fault).
    int writeError = SQLITE_OK;
    std::vector<Removal> removals;

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_.iVersion = 2;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "faulty";
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        vfs_.xAccess = [](sqlite3_vfs* v, const char* p, int f, int* r) { return Real(v)->xAccess(Real(v), p, f, r); };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* p, int n, char* out) {
            return Real(v)->xFullPathname(Real(v), p, n, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* p) { return Real(v)->xDlOpen(Real(v), p); };
        vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* s) { return Real(v)->xDlSym(Real(v), h, s); };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return Real(v)->xRandomness(Real(v), n, out); };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return Real(v)->xCurrentTime(Real(v), t); };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            FaultyVfs& self = Self(v);
            if (self.lastErrno_ != 0) return self.lastErrno_;
            return Real(v)->xGetLastError(Real(v), n, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
            return Real(v)->xCurrentTimeInt64(Real(v), t);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    int lastErrno_ = 0;

    struct File {
        sqlite3_file base;
        FaultyVfs* vfs;
        bool isMainDb;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FaultyVfs& Self(sqlite3_vfs* v) { return *static_cast<FaultyVfs*>(v->pAppData); }
    static sqlite3_vfs* Real(sqlite3_vfs* v) { return Self(v).real_; }
    static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* RealOf(sqlite3_file* f) { return Of(f).real(); }

    static int Open(sqlite3_vfs* v, const char* path, sqlite3_file* f, int flags, int* outFlags) {
        FaultyVfs& self = Self(v);
        File& file = Of(f);
        file.base.pMethods = nullptr;
        self.lastErrno_ = 0;
        const int fault = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && self.journalOpenErrno != 0 ? self.journalOpenErrno
                                                                                                   : self.openErrno;
        if (fault != 0) {
            self.lastErrno_ = fault;
            return SQLITE_CANTOPEN;
        }
        const int rc = self.real_->xOpen(self.real_, path, file.real(), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        file.vfs = &self;
        file.isMainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        file.base.pMethods = &kMethods;
        return SQLITE_OK;
    }

    static int Delete(sqlite3_vfs* v, const char* path, int syncDir) {
        Self(v).removals.push_back({path, syncDir != 0});
        return Real(v)->xDelete(Real(v), path, syncDir);
    }

    static constexpr sqlite3_io_methods kMethods = {
        1,
        [](sqlite3_file* f) {
            sqlite3_file* real = RealOf(f);
            return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
        },
        [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            File& file = Of(f);
            if (file.isMainDb && file.vfs->readError != SQLITE_OK) {
                file.vfs->lastErrno_ = EIO;
                return file.vfs->readError;
            }
            return file.real()->pMethods->xRead(file.real(), out, n, at);
        },
        [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
            File& file = Of(f);
            if (file.vfs->writeError != SQLITE_OK) {
                file.vfs->lastErrno_ = ENOSPC;
                return file.vfs->writeError;
            }
            return file.real()->pMethods->xWrite(file.real(), in, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); },
        [](sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); },
        [](sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); },
        [](sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); },
        [](sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); },
        [](sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); },
        [](sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
};
