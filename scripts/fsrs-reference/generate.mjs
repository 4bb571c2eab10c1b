// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the reference scheduler's states after each review of a set of review histories, as
// JSON on standard output, for the study scheduler's table test. Run it from a folder where
// ts-fsrs is installed (see README.md); the program and the tests never need Node.js.
import { createRequire } from 'node:module'
import path from 'node:path'

const require = createRequire(path.join(process.cwd(), 'package.json'))
const { fsrs, generatorParameters, createEmptyCard, Rating } = require('ts-fsrs')

const minute = 60 * 1000
const hour = 60 * minute
const day = 24 * hour
// 2026-03-02 09:15 UTC: a morning, so short steps stay on the same UTC day.
const start = Date.UTC(2026, 2, 2, 9, 15, 0)

// Each history: steps of [wait before the review in milliseconds, grade]. A wait of "due" waits
// exactly until the card is due, "due+N" N days past due.
const A = Rating.Again, H = Rating.Hard, G = Rating.Good, E = Rating.Easy
const histories = [
    ['new again', [[0, A]]],
    ['new hard', [[0, H]]],
    ['new good', [[0, G]]],
    ['new easy', [[0, E]]],
    ['learning steps to review', [[0, G], ['due', G], ['due', G], ['due', G]]],
    ['learning again and hard', [[0, A], ['due', H], ['due', H], ['due', G], ['due', G]]],
    ['same-day reviews', [[0, G], [2 * minute, G], [3 * minute, H], [5 * minute, E], [hour, G]]],
    ['easy then reviews', [[0, E], ['due', G], ['due', G], ['due', G], ['due', E]]],
    ['review lapse and relearning', [[0, G], ['due', G], ['due', G], ['due', A], ['due', G], ['due', G]]],
    ['relearning again and hard', [[0, E], ['due', G], ['due', A], ['due', A], ['due', H], ['due', G], ['due', G]]],
    ['lapses in a row', [[0, G], ['due', G], ['due', A], ['due', G], ['due', A], ['due', G], ['due', A], ['due', E]]],
    ['long gap after learning', [[0, G], ['due', G], [400 * day, G], ['due', G]]],
    ['long gap lapse', [[0, E], ['due', G], [3 * 365 * day, A], ['due', G], ['due', G]]],
    ['very long gap', [[0, G], ['due', G], ['due', G], [30 * 365 * day, G], ['due', E]]],
    ['review early', [[0, E], [day, G], [day, G], [2 * day, H], [day, E]]],
    ['review late', [[0, G], ['due', G], ['due+10', G], ['due+30', H], ['due+100', G]]],
    ['learning next day', [[0, A], [day, G], [2 * day, G], ['due', G]]],
    ['hard only', [[0, H], ['due', H], ['due', H], ['due', H], ['due', H], ['due', H]]],
    ['easy only', [[0, E], ['due', E], ['due', E], ['due', E], ['due', E], ['due', E], ['due', E]]],
    ['again only', [[0, A], ['due', A], ['due', A], ['due', A], [day, A], ['due', A]]],
    ['mixed across midnight', [[14 * hour + 40 * minute, G], [5 * minute, G], [10 * minute, G], ['due', H], ['due', G]]],
    ['many reviews', Array.from({ length: 25 }, (_, i) => [i === 0 ? 0 : 'due', [G, G, H, G, E, A, G][i % 7]])],
]

// Random histories from a fixed seed (a small linear congruential generator), for coverage of
// combinations nobody thought of.
function lcg(seed) {
    let s = seed >>> 0
    return () => {
        s = (Math.imul(s, 1664525) + 1013904223) >>> 0
        return s / 4294967296
    }
}
const random = lcg(20260302)
for (let h = 0; h < 12; ++h) {
    const steps = []
    const count = 8 + Math.floor(random() * 25)
    for (let i = 0; i < count; ++i) {
        const grade = [A, H, G, G, G, E][Math.floor(random() * 6)]
        const r = random()
        let wait
        if (i === 0) wait = Math.floor(random() * day)
        else if (r < 0.6) wait = 'due'
        else if (r < 0.75) wait = 'due+' + Math.floor(random() * 40)
        else if (r < 0.9) wait = Math.floor(random() * 3 * day)
        else wait = Math.floor(random() * 20 * minute)
        steps.push([wait, grade])
    }
    histories.push(['random ' + (h + 1), steps])
}

function run(name, steps, fuzz, retention) {
    const f = fsrs(generatorParameters({ enable_fuzz: fuzz, request_retention: retention }))
    let card = createEmptyCard(new Date(start))
    let now = start
    const reviews = []
    for (const [wait, grade] of steps) {
        if (wait === 'due') now = Math.max(now, card.due.getTime())
        else if (typeof wait === 'string') now = Math.max(now, card.due.getTime()) + Number(wait.slice(4)) * day
        else now += wait
        card = f.next(card, new Date(now), grade).card
        reviews.push({
            time: now,
            grade,
            state: card.state,
            due: card.due.getTime(),
            stability: card.stability,
            difficulty: card.difficulty,
            elapsedDays: card.elapsed_days,
            scheduledDays: card.scheduled_days,
            learningStep: card.learning_steps,
            reps: card.reps,
            lapses: card.lapses,
        })
    }
    return { name, fuzz, retention, reviews }
}

const cases = []
for (const [name, steps] of histories) {
    cases.push(run(name, steps, false, 0.9))
    cases.push(run(name, steps, true, 0.9))
}
for (const [name, steps] of histories.slice(4, 12)) {
    cases.push(run(name, steps, true, 0.7))
    cases.push(run(name, steps, true, 0.97))
}
const { FSRSVersion } = require('ts-fsrs')
process.stdout.write(JSON.stringify({ generator: 'ts-fsrs ' + FSRSVersion, cases }, null, 1) + '\n')
