<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Uninstaller</name>
    <message>
        <source>アンインストールが終了しました。</source>
        <translation>cardeon has been uninstalled.</translation>
    </message>
    <message>
        <source>cardeonのフォルダが見つからなかったため、フォルダ内のファイルは削除されていません。</source>
        <translation>The cardeon folder was not found, so the files in it were not removed.</translation>
    </message>
</context>
<context>
    <name>cardeon::uninstall::UninstallDialog</name>
    <message>
        <source>cardeonをアンインストールしますか？</source>
        <translation>Uninstall cardeon?</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
</TS>
