#!/usr/bin/python3
"""A desktop window the user drags files from: a GTK drag source offering the given paths as a
text/uri-list, placed at the screen's top-left corner (200 x 200). It prints "ready" once its
window is on the screen and "begin" when a drag starts."""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

uris = [GLib.filename_to_uri(path, None) for path in sys.argv[1:]]

window = Gtk.Window(title="drag source")
window.set_decorated(False)
window.move(0, 0)
window.set_default_size(200, 200)
box = Gtk.EventBox()
box.add(Gtk.Label(label="files"))
window.add(box)
box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
box.drag_source_add_uri_targets()


def on_drag_data_get(_widget, _context, data, _info, _time):
    data.set_uris(uris)


def tell(word):
    print(word, flush=True)


box.connect("drag-data-get", on_drag_data_get)
# The test waits for these lines instead of guessing how long the desktop takes.
box.connect("drag-begin", lambda *_: tell("begin"))
window.connect("map-event", lambda *_: tell("ready"))
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
