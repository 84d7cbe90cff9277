"""Holds sample.py, the desktop checks' sample, to the one the C++ tests and
benchmarks share (tests/support/sample.hpp): sample_check.py PROGRAM, where
PROGRAM prints the C++ sample as JSON (sample_figures.cpp)."""

import json
import subprocess
import sys
import unittest

import sample

PROGRAM = sys.argv.pop(1)


class SampleFigures(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        printed = subprocess.run([PROGRAM], check=True, capture_output=True, encoding="utf-8").stdout
        cls.cpp = json.loads(printed)

    def test_the_client_area(self):
        self.assertEqual(sample.CLIENT, tuple(self.cpp["client"]))

    def test_each_fields_caption_and_text(self):
        self.assertEqual(sample.FIELDS, {name: tuple(field) for name, field in self.cpp["fields"].items()})

    def test_each_boxs_caption_and_result_in_the_calculations_order(self):
        self.assertEqual(list(sample.SAMPLE_RESULTS.items()), [tuple(box) for box in self.cpp["results"]])


if __name__ == "__main__":
    unittest.main(verbosity=2)
