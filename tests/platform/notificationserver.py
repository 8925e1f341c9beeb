#!/usr/bin/python3
"""A notification service of the test's own on the session bus.

Each Notify call is printed as one JSON line; "invoke ID" on standard input sends the
ActionInvoked and NotificationClosed signals a click on notification ID sends; "fail" makes the
next Notify answer with an error.
"""
import json
import sys

import dbus
import dbus.service
import dbus.mainloop.glib
from gi.repository import GLib

IFACE = 'org.freedesktop.Notifications'

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()


class Server(dbus.service.Object):
    def __init__(self):
        super().__init__(bus, '/org/freedesktop/Notifications')
        self.next_id = 1
        self.fail = False

    @dbus.service.method(IFACE, in_signature='susssasa{sv}i', out_signature='u')
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        if self.fail:
            self.fail = False
            raise dbus.exceptions.DBusException('refused', name='org.example.Refused')
        nid = self.next_id
        self.next_id += 1
        print(json.dumps({'id': nid, 'app': str(app), 'icon': str(icon),
                          'summary': str(summary), 'body': str(body),
                          'actions': [str(a) for a in actions],
                          'hints': sorted(str(k) for k in hints)}), flush=True)
        return nid

    @dbus.service.method(IFACE, out_signature='as')
    def GetCapabilities(self):
        return ['actions', 'body']

    @dbus.service.method(IFACE, in_signature='u')
    def CloseNotification(self, nid):
        self.NotificationClosed(nid, 3)

    @dbus.service.method(IFACE, out_signature='ssss')
    def GetServerInformation(self):
        return ('test-server', 'TamoTime tests', '1', '1.2')

    @dbus.service.signal(IFACE, signature='us')
    def ActionInvoked(self, nid, action):
        pass

    @dbus.service.signal(IFACE, signature='uu')
    def NotificationClosed(self, nid, reason):
        pass


server = Server()
name = dbus.service.BusName(IFACE, bus)
loop = GLib.MainLoop()


def on_input(source, condition):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if words[:1] == ['invoke']:
        server.ActionInvoked(int(words[1]), 'default')
        server.NotificationClosed(int(words[1]), 2)
    elif words[:1] == ['fail']:
        server.fail = True
    print('done', flush=True)
    return True


GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
print('ready', flush=True)
loop.run()
