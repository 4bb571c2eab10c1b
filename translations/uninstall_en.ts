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
        <source>アンインストールの記録が見つからないか読めなかったため、何も削除していません。</source>
        <translation>The uninstall record was not found or could not be read, so nothing was removed.</translation>
    </message>
    <message>
        <source>アンインストールの記録がこのアンインストーラーのフォルダではなく「%1」を指しているため、何も削除していません。</source>
        <translation>The uninstall record names “%1”, not this uninstaller&apos;s folder, so nothing was removed.</translation>
    </message>
    <message>
        <source>次のファイルはインストール後に変更されたか削除できなかったため、残しました。アンインストールの記録も残してあります。
%1</source>
        <translation>These files were changed after the install or could not be removed, so they were kept, and so was the uninstall record:
%1</translation>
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
