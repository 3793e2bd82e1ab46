#pragma once
// What effect patches and music scores share: instruments, echoes and the writing of notes.

#include <string>
#include <vector>

#include "content_builder/synth.h"

namespace nimbrel {

class SourceValue;

/// {"wave": "saw", "unison": 3, "spread": 12, "noise": 0, "pulseWidth": 0.5, "gain": 1,
///  "envelope": {"attack", "decay", "sustain", "release"},
///  "filter": {"type": "lowpass", "cutoff": 1200, "resonance": 0.7, "envelope": 2},
///  "pitchDrop": {"semitones": 24, "time": 0.04}, "vibrato": {"rate": 5, "cents": 10}}
Instrument ReadInstrument(const SourceValue& value);

/// {"time": seconds, "feedback": 0.3, "mix": 0.25}; in a score "beats" in place of "time".
Echo ReadEcho(const SourceValue& value, float secondsPerBeat);

/// A pitch as a note name and octave, "A4" being 440 Hz: "C3", "F#2", "Bb5".
float PitchFrequency(const std::string& name, const SourceValue& where);

/// One event of a track: its start and length in beats, and the pitches sounded (none for a rest).
struct ScoreNote {
  float beat = 0;
  float beats = 1;
  std::vector<float> frequencies;
  float velocity = 1;
};

/// Reads notes written as words: a pitch ("C3"), a chord ("C3+E3+G3") or a rest ("r"), then
/// optionally "/beats" and "@velocity" ("E4/0.5@0.8"). A length or velocity left out is the one
/// before it (at first 1 beat and 1); "|" marks a bar and is passed over.
std::vector<ScoreNote> ParseNotes(const SourceValue& text);

}  // namespace nimbrel
