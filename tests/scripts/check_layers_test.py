#!/usr/bin/env python3
"""The include check on small fixture trees: a tree in order passes; one wrong include makes it
fail, naming the file, the line and the two folders."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

# A tree in order: each folder includes only itself and folders below it.
IN_ORDER = {
    "runtime/Clock.hpp": "#pragma once\n#include <SDL.h>\n#include <vector>\n",
    "runtime/Coroutine.hpp": "#pragma once\n#include <coroutine>\n",
    "runtime/gl/Draw.cpp": '#include "runtime/Clock.hpp"\n#include <epoxy/gl.h>\n',
    "util/Text.hpp": '#pragma once\n#include "runtime/Clock.hpp"\n',
    "core/Signal.hpp": '#pragma once\n#include "util/Text.hpp"\n#include "Local.hpp"\n',
    "core/Local.hpp": "#pragma once\n",
    "audio/Sound.hpp": '#pragma once\n#include "core/Signal.hpp"\n',
    "services/Analytics.hpp": '#pragma once\n#include "core/Signal.hpp"\n',
    "ui/Panel.hpp": '#pragma once\n#include "audio/Sound.hpp"\n#include "services/Analytics.hpp"\n',
    "match/Round.hpp": '#pragma once\n#include "ui/Panel.hpp"\n',
    "screens/Result.hpp": '#pragma once\n#include "match/Round.hpp"\n',
    "boot/App.cpp": '#include "screens/Result.hpp"\n',
    "main.cpp": '#include "boot/App.cpp"\n',
}


def run_checker(tree):
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for name, text in tree.items():
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
        done = subprocess.run([sys.executable, CHECKER, src], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_in_order_passes(self):
        status, out = run_checker(IN_ORDER)
        self.assertEqual((status, out), (0, ""))

    def test_one_wrong_include_fails_naming_the_file_the_line_and_the_folders(self):
        cases = [
            # (file, its text, the one fault expected)
            ("core/Signal.hpp", '#pragma once\n#include "util/Text.hpp"\n#include "ui/Panel.hpp"\n',
             'src/core/Signal.hpp:3: includes "ui/Panel.hpp": core/ may not include ui/, which is above it'),
            ("audio/Sound.hpp", '#pragma once\n#include "services/Analytics.hpp"\n',
             'src/audio/Sound.hpp:2: includes "services/Analytics.hpp": audio/ may not include services/, '
             "which is beside it"),
            ("runtime/Clock.hpp", '#pragma once\n#  include "util/Text.hpp"\n',
             'src/runtime/Clock.hpp:2: includes "util/Text.hpp": runtime/ may not include util/, which is above it'),
            ("match/Round.hpp", "#pragma once\n#include <btBulletDynamicsCommon.h>\n",
             "src/match/Round.hpp:2: includes <btBulletDynamicsCommon.h>: platform headers belong under runtime/, "
             "not match/"),
            ("util/Text.hpp", "#pragma once\n#include <sqlite3.h>\n",
             "src/util/Text.hpp:2: includes <sqlite3.h>: platform headers belong under runtime/, not util/"),
            ("screens/Result.hpp", "#pragma once\n#include <curl/curl.h>\n",
             "src/screens/Result.hpp:2: includes <curl/curl.h>: platform headers belong under runtime/, not screens/"),
            ("runtime/Sequence.hpp", '#pragma once\n#include "runtime/Coroutine.hpp"\n#include <coroutine>\n',
             'src/runtime/Sequence.hpp:3: includes <coroutine>: coroutines come through "runtime/Coroutine.hpp"'),
            ("extra/Thing.hpp", "#pragma once\n",
             "src/extra/Thing.hpp:1: extra has no place in the order of folders"),
        ]
        for name, text, fault in cases:
            with self.subTest(file=name):
                status, out = run_checker({**IN_ORDER, name: text})
                self.assertEqual(status, 1)
                self.assertEqual(out.splitlines()[:-1], [fault])


if __name__ == "__main__":
    unittest.main()
