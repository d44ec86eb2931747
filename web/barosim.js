// SPDX-License-Identifier: GPL-3.0-or-later
// The bench page: forwards the user's actions to the model (barosim-core.js,
// the C++ bench compiled to WebAssembly) and writes the texts it returns.
// No number is decided here. A classic script rather than an ES module: a
// page opened from disk may not load module files.
//
// Hold to repeat, as on the desktop: a press (mouse, pen, touch, or Space or
// Enter on a focused step button) re-seeds the draws, then one step cycle
// runs every hold period (the model's, model/HoldPeriod.h), until the release; the release is seen after the cycle
// that follows it, so a click gives exactly one step. The n-th step is due
// n periods after the press, so the time a step takes does not slow the
// hold.
'use strict';

(() => {
    let holdPeriodMs = 0; // the model's, once it has started
    const announceGapMs = 1000; // screen readers hear a readout at most once a second

    const bench = document.getElementById('banc');
    const displays = {
        sensor: document.getElementById('capteur'),
        pressure: document.getElementById('pression'),
        voltage: document.getElementById('tension'),
    };
    const liveRegion = document.getElementById('annonce');

    let model = null; // the bench, once the module has started

    // Announcements: the readouts changed since the last one, at most one a
    // second; the last values always get through.
    const spoken = { sensor: (t) => t, pressure: (t) => `pression ${t}\u00a0mbar`, voltage: (t) => `tension ${t}\u00a0V` };
    let changed = new Map();
    let lastAnnounce = -Infinity;
    let announceTimer = 0;

    function announce() {
        announceTimer = 0;
        if (changed.size === 0)
            return;
        const text = [...changed].map(([name, value]) => spoken[name](value)).join(', ');
        changed = new Map();
        lastAnnounce = performance.now();
        liveRegion.textContent = text.charAt(0).toUpperCase() + text.slice(1);
    }

    function show(texts) {
        for (const [name, text] of texts) {
            const element = displays[name];
            const before = name === 'sensor' ? element.textContent : element.value;
            if (name === 'sensor')
                element.textContent = text;
            else
                element.value = text;
            if (text !== before)
                changed.set(name, text);
        }
        if (changed.size && !announceTimer)
            announceTimer = setTimeout(announce, Math.max(0, lastAnnounce + announceGapMs - performance.now()));
    }

    // Hold to repeat.
    let hold = null; // { kind, button, due, timer, released }

    function press(button) {
        if (!model)
            return;
        // A press during a hold takes over, as a nested hold does on the
        // desktop: the step already waiting runs first; one release ends all.
        if (hold) {
            clearTimeout(hold.timer);
            show(model.step(hold.kind));
            hold.button.removeAttribute('data-held');
        }
        model.startHold();
        hold = { kind: button.dataset.step, button, due: performance.now() + holdPeriodMs, timer: 0, released: false };
        button.setAttribute('data-held', '');
        hold.timer = setTimeout(repeat, holdPeriodMs);
    }

    function repeat() {
        show(model.step(hold.kind));
        if (hold.released) {
            hold.button.removeAttribute('data-held');
            hold = null;
            return;
        }
        const now = performance.now();
        hold.due += holdPeriodMs;
        // A page held up for more than a period (another tab, a busy machine)
        // starts counting again rather than catching up in a burst.
        if (hold.due < now)
            hold.due = now + holdPeriodMs;
        hold.timer = setTimeout(repeat, hold.due - now);
    }

    function release() {
        if (hold)
            hold.released = true;
    }

    const isActivationKey = (event) => event.key === ' ' || event.key === 'Enter';

    for (const button of bench.querySelectorAll('button.pas')) {
        button.addEventListener('pointerdown', (event) => {
            button.setPointerCapture(event.pointerId);
            press(button);
        });
        for (const end of ['pointerup', 'pointercancel', 'lostpointercapture'])
            button.addEventListener(end, release);
        button.addEventListener('keydown', (event) => {
            if (!isActivationKey(event))
                return;
            event.preventDefault();
            if (!event.repeat)
                press(button);
        });
        button.addEventListener('keyup', (event) => {
            if (!isActivationKey(event))
                return;
            event.preventDefault();
            release();
        });
        // A key held on a button that loses the focus would never see its
        // release. Only that button's hold ends: a press on another button
        // moves the focus there after its hold has started.
        button.addEventListener('blur', () => {
            if (hold?.button === button)
                release();
        });
        button.addEventListener('contextmenu', (event) => event.preventDefault());
    }
    // A hold never runs on alone: leaving the page or the window ends it.
    window.addEventListener('blur', release);
    document.addEventListener('visibilitychange', release);

    document.getElementById('patm').addEventListener('click', () => {
        if (model)
            show(model.returnToAtmosphere());
    });

    // The menu bar: arrows move between items and through the menus, Enter or
    // Space runs a command, Escape closes; F10 reaches the bar from anywhere.
    const menubar = document.getElementById('menus');
    const topItems = [...menubar.querySelectorAll(':scope > li > [role="menuitem"]')];
    let returnFocus = null;

    const submenuOf = (item) => item.nextElementSibling;
    const itemsOf = (menu) => [...menu.querySelectorAll('[role="menuitem"]')];

    function focusTop(item) {
        for (const other of topItems)
            other.tabIndex = other === item ? 0 : -1;
        item.focus();
    }

    function closeMenus() {
        for (const item of topItems) {
            if (item.getAttribute('aria-haspopup')) {
                item.setAttribute('aria-expanded', 'false');
                submenuOf(item).hidden = true;
            }
        }
    }

    function openMenu(item, focusWhere) {
        closeMenus();
        item.setAttribute('aria-expanded', 'true');
        const menu = submenuOf(item);
        menu.hidden = false;
        const items = itemsOf(menu);
        if (focusWhere)
            (focusWhere === 'last' ? items[items.length - 1] : items[0]).focus();
    }

    function leaveMenus() {
        closeMenus();
        const target = returnFocus && document.contains(returnFocus) ? returnFocus : null;
        returnFocus = null;
        if (target)
            target.focus();
    }

    function askBeforeLeaving(event) {
        event.preventDefault();
        event.returnValue = ''; // what older browsers look for
    }

    function runCommand(item) {
        if (item.dataset.sensor) {
            leaveMenus();
            if (model) {
                show(model.chooseSensor(Number(item.dataset.sensor)));
                // The session is worth keeping from now on: closing or
                // reloading the tab asks first, as the desktop asks before
                // it closes.
                window.addEventListener('beforeunload', askBeforeLeaving);
            }
        } else if (item.dataset.dialog) {
            leaveMenus();
            document.getElementById(item.dataset.dialog).showModal();
        } else if (item.href) {
            closeMenus(); // the link opens its page itself
        }
    }

    menubar.addEventListener('focusin', (event) => {
        if (!menubar.contains(event.relatedTarget))
            returnFocus = event.relatedTarget;
    });

    menubar.addEventListener('click', (event) => {
        const item = event.target.closest('[role="menuitem"]');
        if (!item)
            return;
        if (item.getAttribute('aria-haspopup')) {
            if (item.getAttribute('aria-expanded') === 'true')
                closeMenus();
            else
                openMenu(item, 'first');
            return;
        }
        runCommand(item);
    });

    menubar.addEventListener('mouseover', (event) => {
        const item = event.target.closest(':scope > li > [role="menuitem"]');
        const open = topItems.some((i) => i.getAttribute('aria-expanded') === 'true');
        if (item && open && item.getAttribute('aria-haspopup') && item.getAttribute('aria-expanded') !== 'true')
            openMenu(item, null);
    });

    menubar.addEventListener('keydown', (event) => {
        const item = event.target.closest('[role="menuitem"]');
        if (!item)
            return;
        const top = topItems.includes(item) ? item : item.closest('[role="menu"]').previousElementSibling;
        const inMenu = top !== item;
        const at = topItems.indexOf(top);
        const neighbour = (delta) => topItems[(at + delta + topItems.length) % topItems.length];
        let handled = true;
        switch (event.key) {
        case 'ArrowRight':
        case 'ArrowLeft': {
            const next = neighbour(event.key === 'ArrowRight' ? 1 : -1);
            const wasOpen = inMenu || top.getAttribute('aria-expanded') === 'true';
            closeMenus();
            focusTop(next);
            if (wasOpen && next.getAttribute('aria-haspopup'))
                openMenu(next, 'first');
            break;
        }
        case 'ArrowDown':
        case 'ArrowUp':
            if (inMenu) {
                const items = itemsOf(submenuOf(top));
                const i = items.indexOf(item) + (event.key === 'ArrowDown' ? 1 : -1);
                items[(i + items.length) % items.length].focus();
            } else if (top.getAttribute('aria-haspopup')) {
                openMenu(top, event.key === 'ArrowDown' ? 'first' : 'last');
            }
            break;
        case 'Home':
        case 'End':
            if (inMenu) {
                const items = itemsOf(submenuOf(top));
                items[event.key === 'Home' ? 0 : items.length - 1].focus();
            } else {
                focusTop(topItems[event.key === 'Home' ? 0 : topItems.length - 1]);
            }
            break;
        case 'Enter':
        case ' ':
            if (!inMenu && top.getAttribute('aria-haspopup'))
                openMenu(top, 'first');
            else
                item.click();
            break;
        case 'Escape':
            if (inMenu) {
                closeMenus();
                focusTop(top);
            } else {
                leaveMenus();
            }
            break;
        case 'Tab':
            closeMenus();
            handled = false;
            break;
        default:
            handled = false;
        }
        if (handled)
            event.preventDefault();
    });

    document.addEventListener('keydown', (event) => {
        if (event.key === 'F10' && !event.shiftKey && !event.ctrlKey && !event.altKey) {
            event.preventDefault();
            focusTop(topItems[0]);
        }
    });

    document.addEventListener('pointerdown', (event) => {
        if (!menubar.contains(event.target))
            closeMenus();
    });

    // The decimal sign of a language's number rules, none for what is not a
    // language tag. The model asks for it only when the language alone does
    // not decide: Intl takes tens of milliseconds at start to load the rules.
    function numberRulesSign(language) {
        try {
            return new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal')?.value ?? '';
        } catch {
            return '';
        }
    }

    // The readouts' decimal sign is that of the user's preferred language, as
    // the desktop takes its regional settings' sign. A failure to start is
    // shown.
    startBarosimCore().then((core) => {
        const language = navigator.language;
        holdPeriodMs = core.holdPeriodMs;
        model = core.createBench(core.decimalSign(language, () => numberRulesSign(language)));
        document.getElementById('periode-maintien').textContent = String(holdPeriodMs);
        show(model.start());
        changed = new Map(); // the start is not announced
        clearTimeout(announceTimer);
        announceTimer = 0;
        bench.dataset.etat = 'prêt';
    }, (error) => {
        const message = document.createElement('p');
        message.className = 'avertissement';
        message.setAttribute('role', 'alert');
        message.textContent = `Le simulateur n'a pas pu démarrer\u00a0: ${error}`;
        bench.append(message);
        bench.dataset.etat = 'erreur';
    });
})();
