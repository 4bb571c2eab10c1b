// SPDX-License-Identifier: GPL-3.0-or-later
// The peer of bench_study: replays a review log through the reference FSRS scheduler (ts-fsrs)
// twice and writes the faster replay's time (JSON, on standard output) and each page's last state.
//   node replay-tsfsrs.mjs LOG TS_FSRS_FOLDER STATES
// LOG: little-endian records of (page uint32, time float64 ms, grade uint32), sorted by page and
// time. TS_FSRS_FOLDER: a folder where `npm install ts-fsrs@5.4.2` was run. STATES: written with
// each page's last state as little-endian float64 triples (due ms, stability, difficulty).
import { readFileSync, writeFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import path from 'node:path'

const [logFile, folder, statesFile] = process.argv.slice(2)
const require = createRequire(path.join(path.resolve(folder), 'package.json'))
const { fsrs, generatorParameters, createEmptyCard } = require('ts-fsrs')

const bytes = readFileSync(logFile)
const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength)
const count = bytes.byteLength / 16
const pages = new Uint32Array(count), times = new Float64Array(count), grades = new Uint32Array(count)
for (let i = 0; i < count; ++i) {
    pages[i] = view.getUint32(i * 16, true)
    times[i] = view.getFloat64(i * 16 + 4, true)
    grades[i] = view.getUint32(i * 16 + 12, true)
}

const scheduler = fsrs(generatorParameters({ enable_fuzz: true }))
const states = []
let best = Infinity
for (let pass = 0; pass < 2; ++pass) {
    const started = process.hrtime.bigint()
    let card = null
    states.length = 0
    for (let i = 0; i < count; ++i) {
        if (i === 0 || pages[i] !== pages[i - 1]) {
            if (card) states.push(card.due.getTime(), card.stability, card.difficulty)
            card = createEmptyCard(new Date(times[i]))
        }
        card = scheduler.next(card, new Date(times[i]), grades[i]).card
    }
    if (card) states.push(card.due.getTime(), card.stability, card.difficulty)
    best = Math.min(best, Number(process.hrtime.bigint() - started) / 1e6)
}
writeFileSync(statesFile, new Float64Array(states))
process.stdout.write(JSON.stringify({ ms: best, reviews: count }) + '\n')
