# What a sound server played of a recorded run, against the headless replay's sound of the same run: the
# stage's tune sample for sample up to a constant lag, the launch cue where the run launched, and no
# digital silence cut into the tune.
# Usage: tune_compare.py LIVE.raw FULL.wav TUNE.wav
#   LIVE.raw  the server's monitor: 48 kHz stereo float32, as parec or pw-record wrote it
#   FULL.wav  zembrak-replay --audio of the recording
#   TUNE.wav  the same run without the launch: the tune and the cues before it alone
# Prints one line of figures; exits 1 with the reason when a check fails.
import sys
from array import array

RATE = 48000
GAME_FRAME = RATE // 60  # stereo frames a game frame lasts


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[36:40] != b"data":
        fail(path + " has no plain 44-byte header")
    samples = array("h")
    samples.frombytes(data[44 : 44 + (len(data) - 44) // 4 * 4])
    return samples


# The float samples as the replay writes them into its 16-bit file: clamped, scaled in single precision,
# rounded to the nearest even.
def as_wav_samples(path):
    floats = array("f")
    with open(path, "rb") as f:
        raw = f.read()
    floats.frombytes(raw[: len(raw) // 8 * 8])
    scaled = array("f", (min(1.0, max(-1.0, s)) * 32767.0 for s in floats))
    return array("h", (round(s) for s in scaled))


live = as_wav_samples(sys.argv[1])
full = read_wav(sys.argv[2])
tune = read_wav(sys.argv[3])
end = min(len(full), len(tune))

# The replay's launch cue starts where the run with it and the run without it first part.
launch = next((i for i in range(end) if full[i] != tune[i]), None)
if launch is None:
    fail("the replay's sound has no launch cue")
launch -= launch % 2
if launch < 2 * RATE:
    fail("the launch came less than a second into the replay's sound")

# The lag: where a piece of the tune half a second before the launch lies in what the server played.
start = launch - RATE  # half a second, in samples of both channels
piece = full[start : start + 4096].tobytes()
found = live.tobytes().find(piece)
while found >= 0 and found % 4 != 0:
    found = live.tobytes().find(piece, found + 1)
if found < 0:
    fail("the tune before the launch is not in what the server played, sample for sample")
lag = found // 2 - start

# The stretch that matches sample for sample around it: the tune from the stage's start to the launch.
first = start
while first > 0 and first + lag > 0 and live[first - 1 + lag] == full[first - 1]:
    first -= 1
# Silence matches silence: the stretch is taken from where the tune starts to sound, after the stage select's.
quiet, onset = 0, start
while onset > first and quiet < RATE // 1000:
    onset -= 2
    quiet = quiet + 1 if tune[onset] == 0 and tune[onset + 1] == 0 else 0
first = onset + 2 * quiet
last = start
while last < end and last + lag < len(live) and live[last + lag] == full[last]:
    last += 1
# Digital silence cut into the tune, a millisecond or more of zeros where the replay's tune never has any: a
# dropout, after which the tune goes on at a later lag.
def zero_runs(samples, begin, stop):
    runs, run = [], 0
    for i in range(begin - begin % 2, stop - 1, 2):
        if samples[i] == 0 and samples[i + 1] == 0:
            run += 1
        else:
            if run >= RATE // 1000:
                runs.append(run)
            run = 0
    return runs


if zero_runs(tune, first, end):
    fail("the replay's own tune holds digital silence: no measure of dropouts")
stop = min(end + lag, len(live)) - 2 * RATE // 10  # the end's last tenth of a second left out
gaps = zero_runs(live, first + lag, stop)
if gaps:
    fail("%d gaps of digital silence in the tune, the longest %.1f ms" % (len(gaps), max(gaps) / RATE * 1000))

if (last - first) // 2 < RATE:
    fail("only %.3f s of the tune match sample for sample" % ((last - first) / 2 / RATE))
# The live cue starts with the device buffer after its frame, the replay's with the frame itself.
if last < launch - 2 * (GAME_FRAME + 1024):
    fail("the tune stops matching %.1f ms before the launch" % ((launch - last) / 2 / RATE * 1000))

# The launch cue: what the server played over the tune, against what the replay added over it.
onset = next((i for i in range(first, min(end, len(live) - lag)) if live[i + lag] != tune[i]), None)
if onset is None:
    fail("no launch cue in what the server played")
onset -= onset % 2
window = 2 * 960  # 20 ms
if abs(onset - launch) > 2 * (GAME_FRAME + 1024) or onset + window + 8 + lag > len(live):
    fail("the launch cue is %.1f ms from the replay's" % ((onset - launch) / 2 / RATE * 1000))
cue_replay = [full[launch + j] - tune[launch + j] for j in range(window)]
if max(abs(v) for v in cue_replay) < 100:
    fail("the replay's launch cue is too quiet to compare")


# The cue's first samples are near zero, and the rounding of the sums may show it a sample or two early.
def cue_difference(shift):
    cue_live = [live[onset + shift + j + lag] - tune[onset + shift + j] for j in range(window)]
    return max(abs(a - b) for a, b in zip(cue_live, cue_replay))


worst = min(cue_difference(2 * shift) for shift in range(-4, 5))
if worst > 2:
    fail("the launch cue differs from the replay's by up to %d" % worst)

print(
    "the tune matches for %.2f s at a lag of %d samples, the launch cue within %d of the replay's, "
    "%.2f s of tune without a gap" % ((last - first) / 2 / RATE, lag // 2, worst, (stop - first - lag) / 2 / RATE)
)
