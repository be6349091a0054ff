"""What xdotool cannot do here, through Xlib and the XTEST extension (ctypes, standard library only).

xdotool types a keysym by whatever key and modifiers produce it, so its keypad keys come out the
same whatever NumLock says; a player's keypad does not. `press` presses the key itself, as a
keyboard would, with NumLock as `set_num_lock` left it. `close_window` asks a window to close as a
window manager's close button does (WM_DELETE_WINDOW), which no window manager is there to do.
"""

import ctypes
import ctypes.util

_MOD2 = 1 << 4  # NumLock's modifier on every usual keymap
_USE_CORE_KEYBOARD = 0x100
_CLIENT_MESSAGE = 33


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _library(name):
    path = ctypes.util.find_library(name)
    if path is None:
        raise OSError("lib%s is missing" % name)
    return ctypes.CDLL(path)


class Display:
    def __init__(self, name):
        self._x11 = _library("X11")
        self._xtst = _library("Xtst")
        x11 = self._x11
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XkbLockModifiers.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint,
                                         ctypes.c_uint]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_Event)]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self._display = x11.XOpenDisplay(name.encode())
        if not self._display:
            raise OSError("cannot open display %s" % name)

    def close(self):
        self._x11.XCloseDisplay(self._display)

    def set_num_lock(self, on):
        self._x11.XkbLockModifiers(self._display, _USE_CORE_KEYBOARD, _MOD2, _MOD2 if on else 0)
        self._x11.XSync(self._display, 0)

    def press(self, keysym):
        """Presses and releases the key that carries `keysym` (KP_Up, KP_Enter...)."""
        code = self._x11.XKeysymToKeycode(self._display, self._x11.XStringToKeysym(keysym.encode()))
        if code == 0:
            raise OSError("no key carries %s" % keysym)
        for down in (1, 0):
            self._xtst.XTestFakeKeyEvent(self._display, code, down, 0)
        self._x11.XSync(self._display, 0)

    def close_window(self, window):
        x11 = self._x11
        event = _Event()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = x11.XInternAtom(self._display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(self._display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(self._display, window, 0, 0, ctypes.byref(event))
        x11.XSync(self._display, 0)
