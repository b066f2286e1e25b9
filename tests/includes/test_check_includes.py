#!/usr/bin/env python3
"""The include check against a fixture tree with each kind of wrong arrow once, beside
allowed ones (downward, within a folder, beside the file, from an unchecked folder), and a
folder of C++ files the order forgot."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def check(tree):
    run = subprocess.run([sys.executable, '-B', os.path.join(HERE, 'check_includes.py'), tree],
                         capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout.splitlines()


class IncludeOrderTest(unittest.TestCase):
    def test_every_wrong_arrow_of_the_fixture_is_reported(self):
        code, lines = check(os.path.join(HERE, 'fixture'))
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            'extras/ holds C++ files but is on no line of the order',  # notes/ holds none
            'countries/League.h:3: countries/ includes shell/ (shell/Lives.h)',  # same line: peers
            'framework/Start.cpp:3: framework/ includes shell/ (shell/Lives.h)',
            'gameplay/Round.h:3: gameplay/ includes scenes/ (scenes/Menu.h)',
            'platform/engine/Clock.h:4: platform/ includes scenes/ (../../scenes/Menu.h)',  # by a relative path
            'platform/engine/Time.h:3: platform/ includes gameplay/ (gameplay/Round.h)',  # not the comment above
            'progression/Levels.cpp:2: progression/ includes countries/ (countries/League.h)',
            'scenes/Menu.h:2: scenes/ includes app/ (app/Game.h)',
            'shell/Lives.h:2: shell/ includes countries/ (countries/League.h)',  # in angle brackets
        ])


if __name__ == '__main__':
    unittest.main()
