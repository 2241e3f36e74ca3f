"""The log events the end-to-end tests rely on, in one place: each name with the category the
program logs it under and what it says happened. The tests match these names, never the prose
after them (test_events checks that every name here is still written by the programs' sources,
so a renamed event fails there, by name, rather than as a test that waits in vain)."""

EVENTS = {}


def _event(name, category, meaning):
    EVENTS[name] = (category, meaning)
    return name


def category_of(name):
    return EVENTS[name][0]


# Starting and ending.
AGENT_STARTING = _event("agent-starting", "start", "the agent began to start")
AGENT_RUNNING = _event("agent-running", "start", "the agent is up: its window, tray icon and hotkeys")
AGENT_ENDED = _event("agent-ended", "start", "the agent ended; the detail names the exit code")
AGENT_CLOSING = _event("agent-closing", "start", "the main window is being destroyed")
CLOSE_ASKED = _event("close-asked", "start", "WM_CLOSE reached the main window")
SESSION_ENDING = _event("session-ending", "start", "Windows' session ends")
END_NOW_ASKED = _event("end-now-asked", "start", "asked to end at once, leaving iTunes running")
EXIT_BEGUN = _event("exit-begun", "start", "the bounded exit started")
EXIT_CANCELLED = _event("exit-cancelled", "start", "the user cancelled the exit")
EXIT_DEADLINE_PASSED = _event("exit-deadline-passed", "start", "the exit did not finish in time")
SECOND_START_WOKE = _event("second-start-woke", "start", "a second start woke the running agent")
MUTEX_HELD_BY_OTHER = _event("mutex-held-by-other-program", "start",
                             "the agent's single-instance name is held by a program that is not the agent")
PREFS_MUTEX_HELD_BY_OTHER = _event("prefs-mutex-held-by-other-program", "prefs",
                                   "the settings tool's single-instance name is held by another program")
PLAYER_THREAD_NOT_STARTED = _event("player-thread-not-started", "start", "the player thread did not start")
PLAYER_THREAD_NOT_ENDED = _event("player-thread-not-ended", "start", "the player thread did not end in time")
OUT_OF_MEMORY = _event("out-of-memory", "start", "memory ran out; the fatal-error box follows")
SHELL_RESTARTED = _event("shell-restarted", "start", "Explorer restarted: the tray icon is added again")
SHORTCUTS_QUESTION_ASKED = _event("shortcuts-question-asked", "start", "the first start asks about Windows' shortcuts")
SHORTCUTS_QUESTION_UNANSWERED = _event("shortcuts-question-unanswered", "start", "the question was closed unanswered")
SHORTCUTS_TAKEN_OVER = _event("shortcuts-taken-over", "start", "answered: take Windows' shortcuts over")
SHORTCUTS_KEPT = _event("shortcuts-kept", "start", "answered: keep Windows' shortcuts")
SHORTCUTS_LEFT_INSTALLED_SILENTLY = _event("shortcuts-left-installed-silently", "start",
                                           "a silent install asks nothing about the shortcuts")
SHORTCUTS_LEFT_NO_DESKTOP = _event("shortcuts-left-no-desktop", "start", "no desktop to ask on")
SHORTCUTS_ANSWER_NOT_SAVED = _event("shortcuts-answer-not-saved", "start", "the answer could not be written")
WELCOME_BY_BALLOON = _event("welcome-by-balloon", "start", "the welcome shown in a balloon; the detail is its text")
WELCOME_ON_DISPLAY = _event("welcome-on-display", "start", "the welcome shown on the display")

# The configuration and the settings tool.
CONFIG_ERROR = _event("config-error", "config", "config.xml cannot be used; the error box follows")
CONFIG_BUSY = _event("config-busy", "config", "config.xml is held by another program")
CONFIG_BUSY_WAIT = _event("config-busy-wait", "config", "waiting for a held config.xml")
CONFIG_BUSY_CANCELLED = _event("config-busy-cancelled", "config", "the user cancelled the wait for config.xml")
RELOAD_DONE = _event("reload-done", "settings", "the agent took a changed config.xml in")
SETTINGS_RELOADED_HOTKEYS_RELEASED = _event("settings-reloaded-hotkeys-released", "settings",
                                            "reloaded while the settings tool holds the hotkeys released")
CONFIG_SAVED = _event("config-saved", "prefs", "the settings tool wrote config.xml")
SETTINGS_NOT_SAVED = _event("settings-not-saved", "prefs", "a save failed; the sheet stays open")
DPI_CHANGED = _event("dpi-changed", "prefs", "the settings tool's sheet moved to another DPI")

# The player.
PLAYER_CONNECTED = _event("player-connected", "connect", "the agent reached iTunes")
PLAYER_DISCONNECTED = _event("player-disconnected", "connect", "the agent lost iTunes")
PLAYER_QUITTING = _event("player-quitting", "connect", "iTunes said it quits")
PLAYER_PROCESS_GONE = _event("player-process-gone", "connect", "iTunes' process ended")
PLAYER_FOLLOWED = _event("player-followed", "connect", "a started iTunes is followed instead of the media session")
PLAYER_FOUND_BY_CLASS = _event("player-found-by-class", "connect", "iTunes' window found by its class")
PLAYER_WINDOW_TITLE_LATE = _event("player-window-title-late", "connect", "iTunes' window took no title in time")
EVENTS_NOT_SUBSCRIBED = _event("events-not-subscribed", "connect", "iTunes' events could not be subscribed")
CALL_FAILED = _event("call-failed", "com", "a call to iTunes failed")
CALL_WAIT_FAILED = _event("call-wait-failed", "com", "waiting on a call to iTunes failed")
COM_CALL_GIVEN_UP = _event("com-call-given-up", "com", "iTunes kept refusing a call; given up")
COM_CALL_CANCELLED = _event("com-call-cancelled", "com", "iTunes did not answer a call; cancelled")
TRACK_READS_REFUSED = _event("track-reads-refused", "com", "iTunes refused the track's reads; taken again later")
TRACK_HELD_FOR_PROMPT = _event("track-held-for-prompt", "display", "a new track waits until the prompt closes")
TRACK_NOT_SHOWN_FULL_SCREEN = _event("track-not-shown-full-screen", "display", "a new track not shown over a full-screen program")
NEXT_TRACK_READ_AHEAD = _event("next-track-read-ahead", "display", "the next track is read and drawn ahead")
SHOWN_AS_READ_AHEAD = _event("shown-as-read-ahead", "display", "a new track was shown from what was read ahead")
DISPLAY_MONITOR_GONE = _event("display-monitor-gone", "display", "the display's monitor is gone: monitor 1 is used")

# Commands.
# A command's events name it first by its key under <hotkeys> (plk.command_key reads it).
COMMAND_RUN = _event("command-run", "command", "a command ran; the detail is its key")
COMMAND_FAILED = _event("command-failed", "command", "a command ended by an error")
COMMAND_DROPPED_NAVIGATION_CLOSED = _event("command-dropped-navigation-closed", "command",
                                           "a track command dropped while navigation is closed")
COMMAND_DROPPED_PLAYER_BUSY = _event("command-dropped-player-busy", "command", "dropped: iTunes has not answered")
COMMAND_DROPPED_QUEUE_FULL = _event("command-dropped-queue-full", "command", "dropped: too many commands wait")
COMMAND_DROPPED_PROMPT_UP = _event("command-dropped-prompt-up", "command", "a prompt command dropped: a prompt is up")
COMMAND_VIA_MEDIA_SESSION = _event("command-via-media-session", "command", "a command went to the media session")
PLAY_ORDER_STARTED = _event("play-order-started", "command", "a play-order index was started")
PLAYLIST_NOT_FOUND = _event("playlist-not-found", "command", "no playlist of the asked name")
TAGS_NOT_WRITTEN_TRACK_CHANGED = _event("tags-not-written-track-changed", "tags", "the track changed under a prompt")
SLEEP_ARMED = _event("sleep-armed", "sleep", "the sleep timer was armed; the detail gives minutes and ms")
SLEEP_STOPPED = _event("sleep-stopped", "sleep", "the sleep timer was stopped")
SLEEP_EXPIRED = _event("sleep-expired", "sleep", "the sleep timer ran out; the detail names the action")
SHUTDOWN_REQUESTED = _event("shutdown-requested", "sleep", "Windows was asked to shut down")
SHUTDOWN_RETRY = _event("shutdown-retry", "sleep", "the shutdown request is tried again")

# Hotkeys and the keyboard hook.
HOTKEY_REFUSED = _event("hotkey-refused", "hotkey", "the system refused a binding; the detail is the binding")
HOTKEY_TAKEN_OVER = _event("hotkey-taken-over", "hotkey", "a binding Windows holds was taken over; the detail is the binding")
HOTKEY_HELD_BY_OTHER = _event("hotkey-held-by-other-program", "hotkey", "another program holds a binding")
HOTKEYS_RELEASED_FOR_SETTINGS_TOOL = _event("hotkeys-released-for-settings-tool", "hotkey",
                                            "hotkeys released while the settings tool is open")
HOTKEY_REFUSAL_TOLD_BY_BALLOON = _event("hotkey-refusal-told-by-balloon", "hotkey", "refused hotkeys told in a balloon")
HOTKEY_REFUSAL_TOLD_ON_DISPLAY = _event("hotkey-refusal-told-on-display", "hotkey", "refused hotkeys told on the display")
KEYBOARD_HOOK_NOT_STARTED = _event("keyboard-hook-not-started", "hotkey", "the keyboard hook could not start")
HOOK_INSTALLED = _event("hook-installed", "hotkey", "the keyboard hook was installed")
HOOK_DROPPED = _event("hook-dropped", "hotkey", "Windows dropped the keyboard hook")
HOOK_REMOVED_ON_REQUEST = _event("hook-removed-on-request", "hotkey", "the keyboard hook was removed as asked")
FOREGROUND_HOTKEY_REFUSED = _event("foreground-hotkey-refused", "hotkey", "a foreground-only hotkey was refused")
FOREGROUND_HOTKEY_MISSED = _event("foreground-hotkey-missed", "hotkey", "a foreground-only hotkey was missed")
FOREGROUND_HOTKEYS_HELD = _event("foreground-hotkeys-held", "hotkey", "foreground-only hotkeys are held")
SUSPEND_REFUSED = _event("suspend-refused", "hotkey", "a suspend request from a stranger was refused")
SETTINGS_TOOL_GONE = _event("settings-tool-gone", "hotkey", "the settings tool ended; hotkeys come back")
RAW_INPUT_UNAVAILABLE = _event("raw-input-unavailable", "hotkey", "no raw keyboard input")

# The display and the prompt.
OSD_SHOWN = _event("osd-shown", "osd", "the display showed a text; the detail is the text")
OSD_PICTURE_NOT_MADE = _event("osd-picture-not-made", "osd", "the display's picture could not be made")
COVER_DECODED_SMALLER = _event("cover-decoded-smaller", "osd", "a large cover decoded at a smaller size")
COVER_NOT_DECODED = _event("cover-not-decoded", "osd", "a cover could not be decoded and is left out")
ART_TOO_LARGE = _event("art-too-large", "osd", "a cover file past the bound was refused")
ART_UNDECODABLE = _event("art-undecodable", "osd", "a cover's bytes are no picture")
PROMPT_OPENED = _event("prompt-opened", "prompt", "a prompt opened; the detail is its title and lines")
PROMPT_ANSWERED = _event("prompt-answered", "prompt", "a prompt was answered; the detail ends in the choice")
PROMPT_ESCAPED = _event("prompt-escaped", "prompt", "a prompt ended as escaped; the detail says why")
PROMPT_NOT_OPENED_FULL_SCREEN = _event("prompt-not-opened-full-screen", "prompt", "no prompt over a full-screen program")
PROMPT_KEYBOARD_REFUSED = _event("prompt-keyboard-refused", "prompt", "the prompt was refused the keyboard at first")
PROMPT_PICTURE_NOT_MADE = _event("prompt-picture-not-made", "prompt", "the prompt's picture could not be made")

# The media session.
MEDIA_SESSION_CURRENT = _event("media-session-current", "media", "the media session in use changed")
MEDIA_SESSION_FOLLOWED = _event("media-session-followed", "media", "the agent follows a media session")
MEDIA_SESSION_NOT_RESPONDING = _event("media-session-not-responding", "media", "the media session did not answer")
MEDIA_COVER_REFUSED = _event("media-cover-refused", "media", "a media session's cover was refused")
MEDIA_COVER_NOT_READ = _event("media-cover-not-read", "media", "a media session's cover could not be read")

# The tray, the update check and the website.
TRAY_ICON_ADDED = _event("tray-icon-added", "tray", "the tray icon was added; the detail is its tooltip")
TRAY_TOOLTIP_SET = _event("tray-tooltip-set", "tray", "the tray icon's tooltip changed; the detail is the tooltip")
BOX_BROUGHT_TO_FRONT = _event("box-brought-to-front", "shell", "a box already up was brought to the front")
UPDATE_CHECK_STARTED = _event("update-check-started", "update", "an update check began (manual or automatic)")
UPDATE_CHECK_OFF = _event("update-check-off", "update", "the automatic check is off")
UPDATE_CHECK_NO_UPDATE = _event("update-check-no-update", "update", "an automatic check found no update: nothing shown")
UPDATE_CHECK_FAILED_QUIETLY = _event("update-check-failed-quietly", "update", "an automatic check failed: nothing shown")
UPDATE_CHECK_TIMED_OUT = _event("update-check-timed-out", "update", "the server did not answer in time")
UPDATE_TOO_MANY_REDIRECTS = _event("update-too-many-redirects", "update", "the check met too many redirects")
UPDATE_REQUEST_LEFT_RUNNING = _event("update-request-left-running", "update", "the request did not end with its session")
UPDATE_REDIRECTED = _event("update-redirected", "update", "the check followed a redirect")
UPDATE_BUILDS_COMPARED = _event("update-builds-compared", "update", "the published and installed builds")
UPDATE_BALLOON_SHOWN = _event("update-balloon-shown", "update", "the check's balloon; the detail is its text")
UPDATE_BOX_SHOWN = _event("update-box-shown", "update", "the check's message box; the detail is its text")
UPDATE_BALLOON_CLICK_IGNORED = _event("update-balloon-click-ignored", "website", "a balloon click with no update offered")
WEBSITE_OPENED = _event("website-opened", "website", "the product's website was opened")
WEBSITE_NOT_OPENED = _event("website-not-opened", "website", "the product's website could not be opened")
HELP_TOPIC_NOT_SHOWN = _event("help-topic-not-shown", "help", "HTML Help did not show a topic")
