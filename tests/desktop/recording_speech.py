"""A speech server for Orca that makes no sound and writes down, a line at a
time, what Orca says: "speak", "key" or "character" and the words, or "stop"
when Orca cuts speech short. Orca imports it by the name given as
speechServerFactory in its settings; the file to write is named by the
environment variable ORCA_SPEECH_RECORD.

Orca 48 calls the interface's methods by new names (get_speech_server,
get_info, speak_character, speak_key_event, say_all); each is served under
both."""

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

    get_speech_server = getSpeechServer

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
        text = text.replace("\n", " ")
        self._file.write(f"{kind}\t{text}\n")

    def getInfo(self):
        return ["Recording", "recording"]

    get_info = getInfo

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speak", text)

    def speakCharacter(self, character, acss=None):
        self._write("character", character)

    speak_character = speakCharacter

    def speakKeyEvent(self, event, acss=None):
        # Orca 43's key events name their key with getKeyName(), Orca 48's
        # in keyval_name.
        name = event.getKeyName() if hasattr(event, "getKeyName") else getattr(event, "keyval_name", str(event))
        self._write("key", name)

    speak_key_event = speakKeyEvent

    def sayAll(self, utteranceIterator, progressCallback):
        for context, acss in utteranceIterator:
            self._write("speak", context.utterance)

    say_all = sayAll

    def stop(self):
        self._write("stop")
