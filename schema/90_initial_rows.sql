/* The single rows the program reads from its first start. Every option starts as the parameters
   window saves it with nothing ticked: flags '0' (label models 'F'), numbers 0, texts empty. */

INSERT INTO PARAM (
    CODIGO,
    LIMITE_C1, LIMITE_C2, LIMITE_C3, LIMITE_C4, LIMITE_C5,
    REDUTOR_1, REDUTOR_2, REDUTOR_3, REDUTOR_4, REDUTOR_5,
    LIMIRT, N_DIAS_LIM, DESC_VISTA, DESC_PRAZO, REDUTOR, VENDAS_A, VENDAS_B, VENDAS_C, IND_VEN,
    COMISSAO_SERRADOR, COMISSAO_AJSERRA, COMISSAO_ACABADOR, COMISSAO_MOTORISTA, COMISSAO_POLIDOR,
    COMISSAO_POLIDORBOR, COMISSAO_AJUDANTEG, COMISSAO_AJUDANTEE, COMISSAO_MEDIDOR, COMISSAO_GERENTE,
    COMISSAO_ALMOXARIFE, COMISSAO_OPERADOR, COMISSAO_GERENTEOB, COMISSAO_TELEFONISTA,
    COMISSAO_FINANCEIRO, COMISSAO_AUXILIARSE,
    DIAS_ENTREGA, INDICE_COLOCACAO, PESO, PAR1, PAR2, IND_MED, IPI, JUROS, NVIAS, ANOI, ANOF,
    OSI, C_JUROS, VERCOMISSAO, CM_VENDEDOR, CM_ARQUITETO, VERRT, RT, CL, FICHA_CONTROLE, VERCOLO,
    PESQUISA, ACRESCIMO, IND_SER, ENTREGA, COLOCA,
    PEDIDO, ROMANEIO, RESUMO, CONTRATO, OD_PRODUCAO, FORMA, CHECK_L, CHECK_LP, CONFERENCIA,
    TAB_FINANCA, ETIQMOD06, ETIQMOD07, ETIQMOD08,
    CONTROLE, CFGVERSAOCONTASPAGAR
) VALUES (
    1,
    0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
    0, 0, 0, 0,
    0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
    '0', '0', '0', '0', '0',
    '0', '0', '0', '0', '0', '0', '0', '0', '0',
    '0', 'F', 'F', 'F',
    -- position 1 'V': neither product-code kind; positions 2 to 42 'F': every option off
    'VFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF', 0
);

-- The financing row the parameters window edits and the order windows read.
INSERT INTO TAB_FINANCA (CODIGO, I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11, I12, TAC)
VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO EMPRESA (CODIGO) VALUES (1);

INSERT INTO TEXTOS (CODIGO) VALUES (1);

INSERT INTO CODIFICADOR (
    CODIGO, ARQUITETO, CLIENTES, FORNECEDORES, FUNCIONARIOS, G_PRODUTO, G_SERVICO, G_AMBIENTE,
    MARCAS, PEDREIRO, PATRIMONIO, PRODUTOS, COLOCACAO, VENDAS, VENDAS1, COMPRAS, COMPRAS1, AGENDA,
    CONTASR, CONTASP, CAIXA, COMISSOES, COMIARQ, CONTATOS, TERCEIROS, BOLETIM, DOLAR, COMPRODU,
    CHEQUE
) VALUES (
    1, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0
);

-- The version of the program this database is made for (project(TarvoDep VERSION ...)): a
-- workstation's program newer than the version recorded here waits for the database owner's
-- start of its own version, which records it, and an older one is told to install this one
-- (src/shell/DatabaseVersion.h). A new version writes its own here. Every login reads the record,
-- so that a program of another version than the workstations' role's, which reaches no table, can
-- still tell which.
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('tarvo-dep 0.11', CURRENT_TIMESTAMP);
GRANT SELECT ON ATUALIZACOES TO PUBLIC;

-- The once-only fills this version carries (schema/fills/), recorded as done without running them:
-- they bring rows an earlier version wrote to a later rule, and this database has none of those
-- (docs/schema-upgrade.md). So a database made from these scripts by isql-fb, as the README's
-- server block makes it, is as one the program makes, whose owner's start then fills nothing of
-- the rows its workstations write. A new fill adds its line here (tests/schema holds this list to
-- the folder).
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('CHAPA.C_VENDA.sql', CURRENT_TIMESTAMP);
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('CHEQUES.REPASSE_SEM_CONTA.sql', CURRENT_TIMESTAMP);
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('COMISSOES.CODCONTASR.sql', CURRENT_TIMESTAMP);
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('COMISSOES.CODCONTASR_2.sql', CURRENT_TIMESTAMP);
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('COMISSOES.CODCONTASR_3.sql', CURRENT_TIMESTAMP);
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('COMISSOES.CODCONTASR_4.sql', CURRENT_TIMESTAMP);
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('MOVIPRO1.M2_SAIDA.sql', CURRENT_TIMESTAMP);
INSERT INTO ATUALIZACOES (NOME, DATA) VALUES ('PRODUTOS.SALDO_M2.sql', CURRENT_TIMESTAMP);
