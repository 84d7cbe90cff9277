"""A speech server for Orca that makes no sound and writes down, a line at a
time, what Orca says: "speak", "key" or "character" and the words, or "stop"
when Orca cuts speech short. Orca imports it by the name given as
speechServerFactory in its settings; the file to write is named by the
environment variable ORCA_SPEECH_RECORD."""

import os

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Recording"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer._get()]

    @staticmethod
    def getSpeechServer(info=None):
        return SpeechServer._get()

    @staticmethod
    def shutdownActiveServers():
        pass

    @staticmethod
    def _get():
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    def __init__(self):
        super().__init__()
        self._file = open(os.environ["ORCA_SPEECH_RECORD"], "a", buffering=1, encoding="utf-8")

    def _write(self, kind, text=""):
        self._file.write(f"{kind}\t{text}\n")

    def getInfo(self):
        return ["Recording", "recording"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speak", text.replace("\n", " "))

    def speakCharacter(self, character, acss=None):
        self._write("character", character)

    def speakKeyEvent(self, event, acss=None):
        self._write("key", event.getKeyName() if hasattr(event, "getKeyName") else str(event))

    def sayAll(self, utteranceIterator, progressCallback):
        for context, acss in utteranceIterator:
            self._write("speak", context.utterance)

    def stop(self):
        self._write("stop")
